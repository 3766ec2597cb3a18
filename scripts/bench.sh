#!/usr/bin/env bash
# The performance summary in one command: builds the benchmarks (Release), runs every
# one with repetitions and prints kloc against the C library (median CPU time per call,
# kloc's over the C library's), then the zone lookups, which have no C library partner.
#
#   scripts/bench.sh                       # all benchmarks, 5 repetitions
#   scripts/bench.sh --benchmark_filter=read/   # further arguments go to kloc_bench
#   KLOC_BENCH_REPETITIONS=9 scripts/bench.sh
#
# Output: the table on standard output; the raw JSON in build-bench/bench.json.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The table is written by a Python 3 script (standard library only).
if ! command -v python3 >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq python3-minimal
fi

build=build-bench
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
repetitions=${KLOC_BENCH_REPETITIONS:-5}

# Release at -O2: g++ 12 at -O3 reports false "maybe uninitialized" and "restrict"
# warnings in this code and in libstdc++, which -Werror turns into errors.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DKLOC_TESTS=OFF -DKLOC_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j 2 --target kloc_bench
compiler=$("$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")" --version | head -n 1)

# strfmon_l and strtod_l run in en_US.UTF-8, the UTF-8 cases of de_DE and ja_JP in theirs.
# Those not installed are compiled from the system's locale sources into a private
# directory (no root needed) and LOCPATH points at it; failing that, the benchmarks fall
# back to C.UTF-8 and their labels say so.
has_locale() { locale -a 2>/dev/null | grep -qiE "^$1\.utf-?8\$"; }
wanted=(en_US de_DE ja_JP)
if ! has_locale en_US || ! has_locale de_DE || ! has_locale ja_JP; then
  private="$build/locales"
  if [ ! -f /usr/share/i18n/locales/en_US ] && [ "$(id -u)" -eq 0 ]; then
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq locales; } >/dev/null 2>&1 || true
  fi
  mkdir -p "$private"
  for name in "${wanted[@]}"; do
    # localedef exits with 1 after mere warnings, having written the locale all the same.
    [ -f "$private/$name.UTF-8/LC_TIME" ] || localedef -i "$name" -f UTF-8 "$private/$name.UTF-8" >/dev/null 2>&1 || true
  done
  # The system's own locales stay reachable under LOCPATH only when compiled here too,
  # so LOCPATH is set only when en_US (money and numbers) was compiled.
  if [ -f "$private/en_US.UTF-8/LC_MONETARY" ] && [ -f "$private/en_US.UTF-8/LC_NUMERIC" ]; then
    export LOCPATH="$PWD/$private"
    echo "locales not installed: compiled into $private (LOCPATH)"
  else
    echo "en_US.UTF-8 is not installed and could not be compiled: money and numbers use C.UTF-8" >&2
  fi
fi

"$build/bench/kloc_bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_out="$build/bench.json" --benchmark_out_format=json --benchmark_color=false "$@" \
  >"$build/bench-console.txt"
python3 scripts/bench_table.py "$build/bench.json" --compiler "$compiler"
