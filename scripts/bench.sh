#!/usr/bin/env bash
# Builds an optimized tree and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${FISCOR_BUILD_DIR:-build-bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFISCOR_TESTS=OFF -DFISCOR_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
for b in "$BUILD"/bin/bench_*; do
    [ -x "$b" ] && "$b" "$@"
done
