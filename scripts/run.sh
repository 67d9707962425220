#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the bundled demo data.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD=${FISCOR_BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFISCOR_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

export FISCOR_ROOT=${FISCOR_ROOT:-$PWD/$BUILD/demo}
FISCOR_BUILD_DIR="$BUILD" bash scripts/demo-data.sh "$FISCOR_ROOT"
# The launcher refuses a clock with AM/PM: the Brazilian time format unless one is chosen.
export LC_TIME=${FISCOR_LC_TIME:-pt_BR.UTF-8}
# The launcher is the only way in: it starts bin/Fiscorv25 with its argument and ends.
exec "$BUILD/bin/Fiscor"
