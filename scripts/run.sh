#!/usr/bin/env bash
# Builds kloc and runs the tool on its built-in default locale (en_US).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKLOC_TESTS=OFF >/dev/null
cmake --build build --target kloc
build/kloc version
build/kloc items
