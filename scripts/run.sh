#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the bundled demo data.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD=${FISCOR_BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFISCOR_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

PROGRAMA="$BUILD/bin/Fiscorv25"
if [ ! -x "$PROGRAMA" ]; then
    echo "Build concluído. A janela principal do programa ainda não existe nesta versão."
    exit 0
fi
export FISCOR_ROOT=${FISCOR_ROOT:-$PWD/$BUILD/demo}
if [ -x scripts/demo-data.sh ]; then bash scripts/demo-data.sh "$FISCOR_ROOT"; fi
exec "$PROGRAMA" Fiscorv25
