#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD=${FISCOR_BUILD_DIR:-build-test}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DFISCOR_WERROR=ON -DFISCOR_SANITIZE=ON -DFISCOR_SHARED_AREAS=ON -DFISCOR_TESTS=ON -DFISCOR_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$BUILD" -j "$(nproc)" --output-on-failure --no-tests=error

# The whole tree built again with Clang, every area and program instrumented for libFuzzer and
# the sanitizers, so code that only one of the two compilers takes is caught here. Then the
# declaration loader under libFuzzer: a fixed number of runs from the test files, each checking
# the load, the save and the load of the save. New inputs go to a scratch folder; a failing one
# is kept in the build folder with its message.
FUZZ="$BUILD-fuzz"
CC=clang CXX=clang++ cmake -S . -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS=-O1 -DFISCOR_FUZZ=ON -DFISCOR_TESTS=OFF -DFISCOR_BENCH=OFF >/dev/null
cmake --build "$FUZZ" -j "$(nproc)"
CORPUS=$(mktemp -d)
trap 'rm -rf "$CORPUS"' EXIT
"$FUZZ/bin/fuzz_carga_declaracao" -runs="${FISCOR_FUZZ_RUNS:-4000}" -seed=1 -timeout=30 \
    -max_len=400000 -artifact_prefix="$FUZZ/falha-" "$CORPUS" tests/declaration/data
