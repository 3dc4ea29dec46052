#!/usr/bin/env bash
# Builds and runs every test: a normal build, a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzzers for a short run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh" test

configure_and_test() {
    local dir=$1; shift
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

echo "== normal build =="
configure_and_test "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== sanitizer build =="
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
configure_and_test "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DNUMERELLE_SANITIZE=ON -DNUMERELLE_BENCH=OFF

if [ -f "$root/scripts/fuzz.sh" ]; then
    echo "== fuzzing =="
    "$root/scripts/fuzz.sh"
fi
