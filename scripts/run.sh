#!/usr/bin/env bash
# Builds Numerelle (installing what is missing) and starts it with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_TESTING=OFF -DNUMERELLE_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target numerelle >/dev/null
exec "$root/build/release/bin/numerelle" "$@"
