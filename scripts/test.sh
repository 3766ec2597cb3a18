#!/usr/bin/env bash
# Builds and runs every test: once with g++, once with clang under AddressSanitizer
# and UndefinedBehaviorSanitizer, once with clang under ThreadSanitizer; then fuzzes every
# libFuzzer target briefly from its kept corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${KLOC_JOBS:-$(nproc)}  # a shared machine may ask for fewer

echo "== g++ build and tests"
# The g++ build also builds the Python package and runs its pytest suite (ctest: python_tests).
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
  -DKLOC_WERROR=ON -DKLOC_PYTHON=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

# The Python extension is not built here: the interpreter does not carry the sanitizer runtime.
echo "== clang build and tests under ASan and UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DKLOC_SANITIZE=ON \
  -DKLOC_BENCH=OFF -DKLOC_WERROR=ON -DKLOC_PYTHON=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The concurrency test's workers call at once for KLOC_CONCURRENCY_SECONDS (3 by default).
echo "== clang build and tests under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKLOC_TSAN=ON \
  -DKLOC_BENCH=OFF -DKLOC_WERROR=ON -DKLOC_PYTHON=OFF >/dev/null
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs"

echo "== fuzz targets, briefly, from their kept corpora"
KLOC_JOBS=$jobs scripts/fuzz.sh "${KLOC_FUZZ_SECONDS:-15}"
