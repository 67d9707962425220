#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the bundled demo data.
# `bash scripts/run.sh 2019` starts the 2019 program (Fiscorv10) on the same demo root instead.
set -euo pipefail
cd "$(dirname "$0")/.."

PROGRAMA=${1:-atual}
if [ "$PROGRAMA" != atual ] && [ "$PROGRAMA" != 2019 ]; then
    echo "Uso: bash scripts/run.sh [2019]" >&2
    exit 2
fi

bash scripts/install-deps.sh

BUILD=${FISCOR_BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFISCOR_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "${FISCOR_JOBS:-$(nproc)}"

export FISCOR_ROOT=${FISCOR_ROOT:-$PWD/$BUILD/demo}
FISCOR_BUILD_DIR="$BUILD" bash scripts/demo-data.sh "$FISCOR_ROOT"
# The launcher refuses a clock with AM/PM: the Brazilian time format unless one is chosen.
export LC_TIME=${FISCOR_LC_TIME:-pt_BR.UTF-8}
if [ "$PROGRAMA" = 2019 ]; then
    # The 2019 program with the argument its launcher gives it: exercise 2019 of the demo root.
    exec "$BUILD/bin/Fiscorv10" Fiscorv10
fi
# The launcher is the only way in: it starts bin/Fiscorv25 with its argument and ends.
exec "$BUILD/bin/Fiscor"
