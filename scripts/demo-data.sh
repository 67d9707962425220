#!/usr/bin/env bash
# Makes the demonstration data (databases, office, five fictitious taxpayers and a fake tax
# program, for exercise 2025 and for the 2019 program's exercise 2019) in the install root given
# as argument; an exercise the root already has is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 1 ]; then
    echo "Uso: bash scripts/demo-data.sh <pasta raiz>" >&2
    exit 2
fi
BUILD=${FISCOR_BUILD_DIR:-build}
if [ ! -x "$BUILD/bin/FiscorDemo" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFISCOR_TESTS=OFF >/dev/null
    cmake --build "$BUILD" -j "${FISCOR_JOBS:-$(nproc)}" --target FiscorDemo
fi
"$BUILD/bin/FiscorDemo" "$1"
