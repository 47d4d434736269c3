#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes the window-description reader with libFuzzer for a bounded time and reports how
# many inputs it ran and whether it found anything.
#   scripts/fuzz.sh [SECONDS]        (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLX_TESTS=OFF -DLX_BENCH=OFF -DLX_FUZZ=ON ${LX_CI:+-DCMAKE_COMPILE_WARNING_AS_ERROR=ON} \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build_dir" --target reader_fuzz --parallel

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work"/
cp demo/Form1.desc "$work"/
export QT_QPA_PLATFORM=offscreen
# The dictionary: the syntax of fuzz/description.dict and every published name, as the
# target lists them from the registered tables.
dict="$work/names.dict"
cp fuzz/description.dict "$dict"
LX_FUZZ_WRITE_DICT="$dict" "$build_dir/fuzz/reader_fuzz" >/dev/null 2>&1 ||
  { echo "The fuzz target could not list the published names" >&2; exit 1; }
mkdir -p "$work/corpus"
mv "$work"/*.desc "$work/corpus"/
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
log="$build_dir/fuzz.log"
status=0
# -timeout: a single input that runs longer than 10 s counts as a finding.
"$build_dir/fuzz/reader_fuzz" "$work/corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -dict="$dict" -artifact_prefix="$build_dir/" -print_final_stats=1 >"$log" 2>&1 || status=$?

runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' | tail -1 || true)
echo "Executions: ${runs:-unknown} in ${seconds} s"
if [ "$status" -ne 0 ]; then
  echo "The fuzzer found a problem (exit status $status); see $log and $build_dir/crash-* / leak-* / timeout-*" >&2
  grep -E "ERROR|SUMMARY|==[0-9]+==" "$log" | head -20 >&2 || true
  exit 1
fi
echo "Nothing found."
