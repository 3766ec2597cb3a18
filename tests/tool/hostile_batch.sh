#!/bin/sh
# kloc batch on input no one should send: a line of 3 MB, binary bytes (NUL included),
# unbalanced quotes, a final backslash, broken UTF-8, a missing final newline. It must
# answer every line with one line, say "error: " for the bad ones, count them on
# standard error and exit 1.
#   sh hostile_batch.sh path/to/kloc
set -u
kloc=$1
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
{
  head -c 3000000 /dev/zero | tr '\0' 'a'; printf '\n'
  printf 'read-number \001\377\000x\n'
  printf 'format date 2016-06-27 "%%A\n'
  printf "read date 'x\n"
  printf 'item 1 \\\n'
  printf 'read-money \377\376\375 --encoding utf8\n'
  printf 'format date 2016-06-27 \342\202 --encoding utf8\n'
  printf 'tz \000 --basis utc\n'
  printf '\000\000\000\n'
  printf 'format date 2016-06-27\r\n'
  printf 'week 2024-01-30'
} | "$kloc" batch >"$out" 2>"$err"
code=$?
lines=$(wc -l <"$out")
errors=$(grep -a -c '^error: ' "$out")
summary=$(cat "$err")
if [ "$code" -ne 1 ] || [ "$lines" -ne 11 ] || [ "$errors" -ne 8 ] || [ "$summary" != "kloc: 8 of 11 lines failed" ]
then
  echo "exit $code, $lines lines, $errors error lines; expected exit 1, 11 lines, 8 errors"
  cat -v "$err"
  cat -v "$out"
  exit 1
fi
# The good lines keep their answers.
grep -qx '06/27/2016' "$out" && grep -qx '2024-W05-02' "$out" || { cat -v "$out"; exit 1; }
echo "hostile batch input answered line by line"
