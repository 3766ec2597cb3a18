#!/usr/bin/env bash
# Builds kloc and shows what it does at a glance: each command of the kloc tool as you
# would type it, then its answer.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh
# Everything that cmake --install puts in place (the tool, the module, libkloc), so that
# `cmake --install build --prefix PREFIX` works after this script.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKLOC_TESTS=OFF -DKLOC_BENCH=OFF >/dev/null
cmake --build build -j 6 >/dev/null

kloc() { "$root/build/kloc" "$@"; }

# Shows a command line, then runs it as the shell would.
show() {
  printf '$ %s\n' "$1"
  eval "$1"
}

cat <<'EOF'
kloc writes and reads dates, times, week dates, numbers and money the way a locale does,
and answers time-zone questions. Tried through its command-line tool, build/kloc:

Today's date and time in three locales:
EOF
show 'kloc format datetime now --item DATETIME_FULL_FORMAT'
show 'kloc format datetime now --item DATETIME_FULL_FORMAT --locale de_DE'
show 'kloc format datetime now --item DATETIME_FULL_FORMAT --locale ja_JP --encoding utf8'

printf '\nToday'\''s date written in de_DE and read back:\n'
show 'kloc format date now --locale de_DE'
show 'kloc read date "$(kloc format date now --locale de_DE)" --locale de_DE'

printf '\nAn amount of money:\n'
show 'kloc money -1234567.891 --locale de_DE'

printf '\nToday as an ISO 8601 week date:\n'
show 'kloc week now'

printf '\nA time zone now, by name and by abbreviation:\n'
show 'kloc tz america/new_york'
show 'kloc tz CST --locale zh_Hans_CN'

cat <<'EOF'

More: build/kloc --help lists every command, build/kloc COMMAND --help shows one with
examples; the README's "Using the tool" tells the rest.
EOF
