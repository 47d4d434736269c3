#!/usr/bin/env bash
# Builds the project and runs every test, headless: the whole suite, then the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded fuzz run of
# the window-description reader.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

scripts/setup.sh build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build-test --output-on-failure --parallel "$jobs"

echo "== The same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/setup.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DLX_SANITIZE=ON -DLX_BENCH=OFF
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

echo "== Fuzzing the window-description reader"
scripts/fuzz.sh "${LX_FUZZ_SECONDS:-60}"
