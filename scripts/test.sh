#!/usr/bin/env bash
# Builds and runs every test: once with g++, once with clang under AddressSanitizer
# and UndefinedBehaviorSanitizer; then the concurrency test under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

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

echo "== clang build under ThreadSanitizer: the concurrency test"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKLOC_TSAN=ON \
  -DKLOC_BENCH=OFF -DKLOC_WERROR=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target kloc_concurrency_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs" \
  -R '^concurrency\.'

echo "== fuzz targets, briefly"
scripts/fuzz.sh "${KLOC_FUZZ_SECONDS:-20}"
