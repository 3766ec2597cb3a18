#!/bin/sh
# kloc given a copy of its module cut short, at lengths from the ELF header to one byte
# before the end: each time one line "cannot load" on standard error and exit 2, never a
# signal (a truncated file that dlopen maps faults with SIGBUS at the first touch).
#   sh truncated_module.sh path/to/kloc path/to/zubxkloc.so
set -u
kloc=$1
module=$2
copy=$(mktemp)
err=$(mktemp)
trap 'rm -f "$copy" "$err"' EXIT
size=$(wc -c <"$module")
status=0
for length in 0 63 64 4096 $((size / 3)) $((size / 2)) $((size - 4096)) $((size - 1)); do
  head -c "$length" "$module" >"$copy"
  "$kloc" --module "$copy" version >/dev/null 2>"$err"
  code=$?
  if [ "$code" -ne 2 ] || [ "$(wc -l <"$err")" -ne 1 ] || ! grep -q "cannot load" "$err"; then
    echo "length $length: exit $code, standard error:"
    cat "$err"
    status=1
  fi
done
exit $status
