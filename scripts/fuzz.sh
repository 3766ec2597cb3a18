#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each for a while.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   (default 20 seconds, all targets)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKLOC_SANITIZE=ON -DKLOC_FUZZ=ON -DKLOC_TESTS=OFF -DKLOC_BENCH=OFF -DKLOC_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
for t in "${targets[@]}"; do
  name=${t%_fuzz}
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
  echo "== fuzzing $t for ${seconds}s"
  build-fuzz/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=0 "$work" 2>&1 | tail -n 2
  rm -rf "$work"
done
