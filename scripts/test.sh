#!/usr/bin/env bash
# Builds and runs every test: a normal build, a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzzers for a short run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh" test

passed=0
failed=0
configure_and_test() {
    local dir=$1; shift
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    local log=$dir/ctest-summary.log status=0
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 | tee "$log" || status=$?
    # "100% tests passed, 0 tests failed out of 131"
    local line total bad
    line=$(grep -E 'tests failed out of [0-9]+' "$log" | tail -n 1 || true)
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    bad=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$line")
    if [ -z "$line" ] || [ "$total" -eq 0 ]; then
        echo "no tests ran in $dir" >&2
        exit 1
    fi
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    [ "$status" -eq 0 ] || { echo "tests: $passed passed, $failed failed"; exit "$status"; }
}

echo "== normal build =="
configure_and_test "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMERELLE_WERROR=ON

echo "== sanitizer build =="
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
configure_and_test "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DNUMERELLE_SANITIZE=ON -DNUMERELLE_BENCH=OFF \
    -DNUMERELLE_WERROR=ON

if [ -f "$root/scripts/fuzz.sh" ]; then
    echo "== fuzzing =="
    "$root/scripts/fuzz.sh" 30
fi

echo "== Debian package =="
"$root/scripts/package.sh" "$root/build/test"

echo "tests: $passed passed, $failed failed"
