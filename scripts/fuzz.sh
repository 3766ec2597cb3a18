#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and fuzzes each from its kept corpus.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   fuzz (default 20 s, every target)
#   scripts/fuzz.sh --minimise [TARGET...]             rewrite fuzz/corpus/<name> as its
#                                                      smallest set of the same coverage
#
# The corpus fuzz/corpus/<name> is read, never written: what a run finds goes into a
# scratch directory, and with KLOC_FUZZ_KEEP=1 what adds coverage is merged into the
# corpus afterwards (libFuzzer's -merge=1). A finding (crash, leak, sanitizer report,
# timeout) fails the script and leaves its input in build-fuzz/findings/. A target's
# dictionary, fuzz/<name>.dict, is used when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

minimise=0
if [ "${1:-}" = "--minimise" ]; then
  minimise=1
  shift
  seconds=0
else
  seconds=${1:-20}
  shift || true
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKLOC_SANITIZE=ON -DKLOC_FUZZ=ON -DKLOC_TESTS=OFF -DKLOC_BENCH=OFF -DKLOC_WERROR=ON >/dev/null
cmake --build build-fuzz -j "${KLOC_JOBS:-6}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
findings=build-fuzz/findings
mkdir -p "$findings"

# Replaces fuzz/corpus/NAME by the inputs of DIR... that together give its coverage.
merge_into_corpus() {
  local target=$1 name=$2
  shift 2
  local merged
  merged=$(mktemp -d)
  "build-fuzz/fuzz/$target" -merge=1 -timeout=10 -artifact_prefix="$findings/$name-" "$merged" "$@" 2>&1 |
    grep -E '^MERGE-OUTER: [0-9]+ new files' || true
  rm -rf "fuzz/corpus/$name"
  mkdir -p "fuzz/corpus/$name"
  cp -r "$merged/." "fuzz/corpus/$name/"
  rm -rf "$merged"
  echo "   fuzz/corpus/$name: $(find "fuzz/corpus/$name" -type f | wc -l) inputs"
}

status=0
for t in "${targets[@]}"; do
  t=${t%_fuzz}_fuzz
  name=${t%_fuzz}
  mkdir -p "fuzz/corpus/$name"
  if [ "$minimise" = 1 ]; then
    echo "== minimising fuzz/corpus/$name"
    kept=$(mktemp -d)
    cp -r "fuzz/corpus/$name/." "$kept/"
    merge_into_corpus "$t" "$name" "$kept"
    rm -rf "$kept"
    continue
  fi
  work=$(mktemp -d)
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  echo "== fuzzing $t for ${seconds}s from $(find "fuzz/corpus/$name" -type f | wc -l) kept inputs"
  if ! "build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    "${dict[@]}" -artifact_prefix="$findings/$name-" "$work" "fuzz/corpus/$name" >"$work.log" 2>&1; then
    status=1
    echo "   FINDING in $t (input in $findings/):"
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$work.log" | head -n 8 | sed 's/^/   /'
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$work.log" | sed 's/^/   /' || true
  if [ "${KLOC_FUZZ_KEEP:-0}" = 1 ] && [ -n "$(ls -A "$work")" ]; then
    merge_into_corpus "$t" "$name" "fuzz/corpus/$name" "$work"
  fi
  rm -rf "$work" "$work.log"
done
exit $status
