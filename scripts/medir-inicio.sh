#!/usr/bin/env bash
# Measures how the program users run answers while it starts: under a virtual X server of
# 1366x768 (with openbox as window manager when it is installed), on a fresh copy of the demo
# data, it starts the launcher with the probe of scripts/SondaInicio.cpp, clicks the main
# window's "Menu" button half a second after the window shows and prints the probe's lines:
# stops of the event loop, windows shown and painted, the click received and the menu shown.
#   bash scripts/medir-inicio.sh [pasta do build]      (default: build, as scripts/run.sh makes)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=$(realpath "${1:-build}")
if [ ! -x "$BUILD/bin/Fiscor" ] || [ ! -x "$BUILD/bin/FiscorDemo" ]; then
    echo "Programa não encontrado em $BUILD/bin (rode scripts/run.sh antes)." >&2
    exit 2
fi
if ! command -v xdotool >/dev/null || ! command -v xvfb-run >/dev/null; then
    echo "Esta medição usa o xdotool e o xvfb-run: apt-get install xdotool xvfb" >&2
    exit 2
fi
if [ -z "${SONDA_DENTRO:-}" ]; then
    exec env SONDA_DENTRO=1 xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" "$@"
fi

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
g++ -std=c++20 -O1 -fPIC -shared scripts/SondaInicio.cpp -o "$TMP/libsonda.so" \
    $(pkg-config --cflags --libs Qt6Widgets)
"$BUILD/bin/FiscorDemo" "$TMP/demo" >/dev/null
mkdir -p "$TMP/home"

WM=
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    WM=$!
    sleep 1
fi

export FISCOR_ROOT="$TMP/demo" HOME="$TMP/home" LC_TIME=${FISCOR_LC_TIME:-C.UTF-8}
export SONDA_CLIQUE="$TMP/botao.txt"
LD_PRELOAD="$TMP/libsonda.so" "$BUILD/bin/Fiscor" >"$TMP/saida.txt" 2>&1 &
for _ in $(seq 1 1500); do
    [ -s "$SONDA_CLIQUE" ] && break
    sleep 0.02
done
if [ -s "$SONDA_CLIQUE" ]; then
    sleep 0.4   # the click half a second after the window shows (0.1 s passed already)
    read -r X Y <"$SONDA_CLIQUE"
    xdotool mousemove "$X" "$Y" click 1
fi
sleep 6
# Only the copies started here: their environment names this run's demo root.
for p in $(pgrep -f "^$BUILD/bin/Fiscor" || true); do
    if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "FISCOR_ROOT=$TMP/demo"; then
        kill "$p" 2>/dev/null || true
    fi
done
[ -n "$WM" ] && kill "$WM" 2>/dev/null || true
wait 2>/dev/null || true
grep -a '^SONDA' "$TMP/saida.txt" | grep -v 'expose'
