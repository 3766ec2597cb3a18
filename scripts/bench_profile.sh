#!/usr/bin/env bash
# Instructions per call under callgrind: a count that a busy machine does not disturb,
# to back up the timings of scripts/bench.sh and to show where the instructions go.
#
#   scripts/bench_profile.sh kloc/read/d.m.Y     # one benchmark: owners and top functions
#   scripts/bench_profile.sh --all               # one line per kloc/, libc/ and peer/ benchmark
#   scripts/bench_profile.sh --number            # kloc's grouped number reading beside its peers
#
# Collection is switched on only inside the measured call (the slot, or the C library's
# functions), so the benchmark loop and the set-up are not counted. Builds with debug
# information into build-prof/.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }

build=build-prof
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLOC_TESTS=OFF -DKLOC_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${KLOC_JOBS:-2}" --target kloc_bench >/dev/null
# The C library's locales, as scripts/bench.sh provides them.
[ -d build-bench/locales/en_US.UTF-8 ] && export LOCPATH="$PWD/build-bench/locales"

# The functions a benchmark's call is made of, by its name.
entries() {
  case "$1" in
    kloc/format/slot1_*) echo kloc_format_date ;;
    kloc/format/slot3_*) echo kloc_format_time ;;
    kloc/format/*) echo kloc_format_datetime ;;
    kloc/week/*) echo kloc_week_number ;;
    kloc*/read/Y-m-d*) echo kloc_read_datetime ;;
    kloc*/read/I:M*) echo kloc_read_time ;;
    kloc*/read/*) echo kloc_read_date ;;
    kloc/money/*) echo kloc_format_money ;;
    kloc/number/*) echo kloc_read_number ;;
    kloc/percent/*) echo kloc_read_percent ;;
    kloc/tz/*) echo kloc_tz_lookup ;;
    libc/format/* | libc/week/*) echo '*strftime_l *gmtime_r' ;;
    libc/read/*) echo '*strptime_l' ;;
    libc/money/*) echo '*strfmon_l' ;;
    libc/number/* | libc/percent/*) echo '*strtod_l' ;;
    host/number/read_*) echo '*refhost::number_read*' ;;
    peer/number/from_chars) echo '*peer_read_from_chars*' ;;
    peer/number/fast_float) echo '*peer_read_fast_float*' ;;
    *) echo "no known entry for $1" >&2; return 1 ;;
  esac
}

profile() {  # name, then options for bench_profile.py
  local name=$1 out
  shift
  local functions
  read -r -a functions <<<"$(entries "$name")"
  local toggles=()
  for f in "${functions[@]}"; do toggles+=("--toggle-collect=$f"); done
  out=$(mktemp)
  # A longer minimum time, so that one-time set-up (a locale loaded on first use) is
  # spread over many calls.
  valgrind --tool=callgrind --callgrind-out-file="$out" "${toggles[@]}" "$build/bench/kloc_bench" \
    --benchmark_filter="^${name}\$" --benchmark_min_time=0.3 >/dev/null 2>&1
  python3 scripts/bench_profile.py "$out" "${functions[0]}" --name "$name" "$@"
  rm -f "$out"
}

if [ "${1:-}" = "--all" ]; then
  python3 scripts/bench_profile.py --header
  for name in $("$build/bench/kloc_bench" --benchmark_list_tests | grep -E '^(kloc|libc|peer)/'); do
    profile "$name" --brief
  done
elif [ "${1:-}" = "--number" ]; then
  python3 scripts/bench_profile.py --header
  for name in $("$build/bench/kloc_bench" --benchmark_list_tests | grep -E '^(kloc/number/read_grouped|host/number/read_|peer/number/)'); do
    profile "$name" --brief
  done
else
  profile "${1:?usage: bench_profile.sh BENCHMARK_NAME | --all}" --top "${2:-15}"
fi
