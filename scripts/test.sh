#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test; then builds the program users run (the default
# configuration of scripts/run.sh, static areas) with its tests and runs every test there too;
# then the Clang fuzz build and the declaration loader's fuzzer. Each step prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${FISCOR_JOBS:-$(nproc)}
INICIO=$(date +%s)
tempo() {
    local agora
    agora=$(date +%s)
    echo "=== $1: $(((agora - INICIO) / 60)) min $(((agora - INICIO) % 60)) s"
    INICIO=$agora
}

bash scripts/install-deps.sh
tempo "Pacotes"

BUILD=${FISCOR_BUILD_DIR:-build-test}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DFISCOR_WERROR=ON -DFISCOR_SANITIZE=ON -DFISCOR_SHARED_AREAS=ON -DFISCOR_TESTS=ON -DFISCOR_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
tempo "Compilação com os sanitizadores ($BUILD)"

# intercept_tls_get_addr=0 is also built into every test program (tests/support/
# OpcoesSanitizador.h, which says why); here it reaches the programs the tests start as well.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure --no-tests=error
tempo "Testes com os sanitizadores"

# The program users run: scripts/run.sh's configuration (RelWithDebInfo, static areas), here
# with the tests, every one of which runs again in it.
ESTATICO="$BUILD-rel"
cmake -S . -B "$ESTATICO" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFISCOR_TESTS=ON >/dev/null
cmake --build "$ESTATICO" -j "$JOBS"
tempo "Compilação do programa dos usuários ($ESTATICO)"
ctest --test-dir "$ESTATICO" -j "$JOBS" --output-on-failure --no-tests=error
tempo "Testes do programa dos usuários"

# The whole tree built again with Clang, every area and program instrumented for libFuzzer and
# the sanitizers, so code that only one of the two compilers takes is caught here. Then the
# declaration loader under libFuzzer: a fixed number of runs from the test files, each checking
# the load, the save and the load of the save. New inputs go to a scratch folder; a failing one
# is kept in the build folder with its message.
FUZZ="$BUILD-fuzz"
CC=clang CXX=clang++ cmake -S . -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS=-O1 -DFISCOR_FUZZ=ON -DFISCOR_TESTS=OFF -DFISCOR_BENCH=OFF >/dev/null
cmake --build "$FUZZ" -j "$JOBS"
tempo "Compilação com o Clang ($FUZZ)"
CORPUS=$(mktemp -d)
trap 'rm -rf "$CORPUS"' EXIT
"$FUZZ/bin/fuzz_carga_declaracao" -runs="${FISCOR_FUZZ_RUNS:-4000}" -seed=1 -timeout=30 \
    -max_len=400000 -artifact_prefix="$FUZZ/falha-" "$CORPUS" tests/declaration/data
tempo "Fuzzer"
