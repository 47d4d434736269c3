#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the project and runs every test, headless: the layout and clang-tidy checks of
# scripts/check-style.sh, the whole suite, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded fuzz run of the
# window-description reader. The builds write to a log in their folder (shown when a
# build fails); each test label gets a one-line summary, and a failing test's own output
# is shown in full.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
labels=(core qt desktop soak package)
status=0
passed=0
failed=0

# build DIR [cmake options...]: configures and builds quietly.
build() {
  local dir=$1
  mkdir -p "$dir"
  if ! scripts/setup.sh "$@" >"$dir/build.log" 2>&1; then
    echo "Build of $dir failed; the end of $dir/build.log:" >&2
    grep -v '^\[[0-9]*/[0-9]*\] ' "$dir/build.log" | tail -60 >&2
    exit 1
  fi
  echo "Built $dir"
}

# suite DIR: runs each label's tests and prints a line for each; a failing test's output
# follows its name. Tests without a label fail the run.
suite() {
  local dir=$1 label log line
  local unlabelled
  unlabelled=$(ctest --test-dir "$dir" -N -LE "^($(IFS='|'; echo "${labels[*]}"))\$" |
    sed -n 's/^Total Tests: //p')
  if [ "${unlabelled:-0}" != 0 ]; then
    echo "$dir: $unlabelled tests carry none of the labels ${labels[*]}" >&2
    status=1
  fi
  for label in "${labels[@]}"; do
    log="$dir/ctest-$label.log"
    if ctest --test-dir "$dir" -L "^$label\$" --output-on-failure --parallel "$jobs" >"$log" 2>&1; then
      :
    else
      status=1
      # Everything but the lines of tests that started or passed: the failures with
      # their output, and ctest's own list of them.
      grep -Ev '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$log" >&2 || true
    fi
    line=$(grep -E 'tests passed|No tests were found' "$log" | tail -1 || true)
    if [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
      failed=$((failed + BASH_REMATCH[1]))
      passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
    fi
    time=$(sed -n 's/^Total Test time (real) = *//p' "$log")
    printf '%-8s %-8s %s%s\n' "$dir" "$label" "${line:-no summary (see $log)}" "${time:+ ($time)}"
  done
}

build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo ${LX_CI:+-DCMAKE_COMPILE_WARNING_AS_ERROR=ON}
scripts/check-style.sh build-test || status=1
suite build-test

echo "== The same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
build build-asan -DCMAKE_BUILD_TYPE=Debug -DLX_SANITIZE=ON -DLX_BENCH=OFF \
  ${LX_CI:+-DCMAKE_COMPILE_WARNING_AS_ERROR=ON}
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"
suite build-asan
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

echo "== Fuzzing the window-description reader"
# The fuzz build's progress lines are left out.
scripts/fuzz.sh "${LX_FUZZ_SECONDS:-60}" 2>&1 | { grep -v '^\[[0-9]*/[0-9]*\] ' || true; } || status=1
# One closing line for both builds together.
echo "Tests: $passed passed, $failed failed"
exit "$status"
