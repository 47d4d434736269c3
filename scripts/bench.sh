#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Release into build-bench and runs the benchmark suite headless: the paint, label
# and form benchmarks with repetitions (medians of real time, peers interleaved in the
# same run, ratios printed at the end), then the start-up comparison of the demonstration
# program with a plain Qt program of the same widgets, and the program's peak memory
# while its controls are set to their largest cases.
#   scripts/bench.sh [extra Google Benchmark options, e.g. --benchmark_filter=Gauge]
# LX_BENCH_REPETITIONS (default 15) and LX_STARTUP_RUNS (default 31) set the counts.
# LX_BENCH_INSTRUCTIONS=1 also counts instructions per iteration of the paint
# benchmarks under callgrind (needs valgrind), which repeat where wall time does not.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen

scripts/setup.sh build-bench -DCMAKE_BUILD_TYPE=Release
bin=build-bench/bench

"$bin/lxbench" --benchmark_repetitions="${LX_BENCH_REPETITIONS:-15}" \
  --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true "$@"

echo
"$bin/lxstartup" --runs="${LX_STARTUP_RUNS:-31}"

echo
"$bin/lxmemory"

echo
"$bin/lxscrollmemory"

if [ "${LX_BENCH_INSTRUCTIONS:-0}" = 1 ]; then
  command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
  echo
  echo "Instructions per iteration (callgrind, only the timed loop counted)"
  iterations=200
  out=$(mktemp -d)
  for name in Gauge/Demo/252x21 QProgressBar/Windows/252x21 QProgressBar/Fusion/252x21 QImageFill/252x21 \
              Gauge/Lamps100Raised/Arrow/1000x21 QProgressBar/Fusion/1000x21 Label/Demo/32x293; do
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/cg" \
      "$bin/lxbench" --lx_iterations=$iterations --benchmark_filter="^$name/iterations" >/dev/null 2>&1
    total=$(callgrind_annotate "$out/cg" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
    printf '%-40s %12d\n' "$name" $((total / iterations))
  done
  rm -rf "$out"
fi
