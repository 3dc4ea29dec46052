#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while on its
# seed corpus (tests/fuzz/<target>_corpus, or the builder texts of
# tests/fuzz/corpus). Fails when a target finds a crash.
# Usage: fuzz.sh [seconds per target]       (JOBS=n limits the build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${JOBS:-$(nproc)}
build=$root/build/fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMERELLE_FUZZ=ON -DBUILD_TESTING=OFF -DNUMERELLE_BENCH=OFF \
    -DNUMERELLE_WERROR=ON
cmake --build "$build" -j "$jobs"

# Qt keeps some process-wide data alive until exit; that is no leak of ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

status=0
for target in "$build"/tests/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    # New inputs go to a working corpus, never into the committed seeds.
    work=$build/corpus/$name
    artifacts=$build/artifacts/$name
    seeds=$root/tests/fuzz/${name%_fuzz}_corpus
    [ -d "$seeds" ] || seeds=$root/tests/fuzz/corpus
    mkdir -p "$work" "$artifacts"
    echo "== $name for ${seconds}s =="
    if ! "$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
            -artifact_prefix="$artifacts/" "$work" "$seeds"; then
        echo "$name failed; reproducer in $artifacts" >&2
        status=1
    fi
done
exit $status
