#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the bundled demo data.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD=${FISCOR_BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFISCOR_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

PROGRAMA="$BUILD/bin/Fiscorv25"
export FISCOR_ROOT=${FISCOR_ROOT:-$PWD/$BUILD/demo}
FISCOR_BUILD_DIR="$BUILD" bash scripts/demo-data.sh "$FISCOR_ROOT"
# The launcher's argument: the program refuses to start without it.
exec "$PROGRAMA" Fiscorv25
