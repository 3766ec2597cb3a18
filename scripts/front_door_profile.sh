#!/usr/bin/env bash
# Instructions of one C++ front-door call under callgrind, split into the slot's (the
# module and the host operations it calls) and the front door's own:
#
#   scripts/front_door_profile.sh format               # locale::format, de_DE '%d.%m.%Y'
#   scripts/front_door_profile.sh read_number [CALLS]  # locale::read_number, en_US
#   scripts/front_door_profile.sh --all                # one line per case
#   scripts/front_door_profile.sh --list               # the cases
#
# bench/front_door/front_door_profile.cpp makes the case's calls once to warm up (thread
# host made, locale loaded), then again inside measured(), the one function collected in
# (--toggle-collect). Counted: what the calls cost, from the call into the front door to
# its return, loop excluded. "slot" is what the module's entry points cost inclusive of
# the host operations they call; "front door" is the rest (host found and made active,
# pattern resolved, fields, memos, columns, strings). Column cases count per element of a
# 1,000,000-element column on one thread. Builds with debug information into build-prof-door/.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }

build=build-prof-door
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLOC_TESTS=OFF -DKLOC_BENCH=ON \
  -DKLOC_PYTHON=OFF >/dev/null
cmake --build "$build" -j "${KLOC_JOBS:-6}" --target kloc_front_door_profile zubxkloc >/dev/null
driver="$build/bench/kloc_front_door_profile"

# The slot entry points a case's calls reach, by case.
slots() {
  case "$1" in
    format | column_format_*) echo kloc_format_date ;;
    read | column_read_*) echo kloc_read_date ;;
    read_number) echo kloc_read_number ;;
    *) echo "no known case $1 (--list)" >&2; return 1 ;;
  esac
}

profile() {  # case, calls (may be empty), brief (0 or 1)
  local name=$1 calls=$2 brief=$3 slot out log
  slot=$(slots "$name")
  out=$(mktemp)
  log=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" '--toggle-collect=*::measured(*' "$driver" "$name" $calls \
    >"$log" 2>/dev/null
  python3 - "$out" "$log" "$slot" "$brief" <<'EOF'
import re
import sys

out_path, log_path, slot, brief = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1"
log = dict(line.split(" ", 1) for line in open(log_path).read().splitlines() if " " in line)
calls, elements = int(log["calls"]), int(log["elements"])

# The callgrind format: names compressed as "(id) name", then "(id)"; cost lines
# "position cost"; a "calls=" line makes the next cost line the call's inclusive cost.
names = {"ob": {}, "fl": {}, "fn": {}}
kind_of = {"ob": "ob", "cob": "ob", "fl": "fl", "fi": "fl", "fe": "fl", "cfi": "fl", "cfl": "fl",
           "fn": "fn", "cfn": "fn"}
spec = re.compile(r"^(\w+)=\((\d+)\)(?: (.*))?$")
self_cost = {}    # (fn, ob, fl) -> instructions
call_cost = []    # (caller fn, caller ob, caller fl, callee fn, callee ob, instructions)
ob = fl = fn = fn_fl = cob = cfn = None
pending_call = False
for line in open(out_path, errors="replace"):
    line = line.rstrip("\n")
    m = spec.match(line)
    if m:
        key, ident, name = m.groups()
        table = names[kind_of[key]]
        if name is not None:
            table[ident] = name
        value = table.get(ident, ident)
        if key == "ob": ob = value
        elif key == "fl": fl = value
        elif key == "fn": fn, fn_fl, cob = value, fl, None
        elif key == "cob": cob = value
        elif key == "cfn": cfn = value
        continue
    if line.startswith("calls="):
        pending_call = True
        continue
    if not line or not (line[0].isdigit() or line[0] in "+-*"):
        continue
    parts = line.split()
    if len(parts) < 2:
        continue
    cost = int(parts[1])
    if pending_call:
        call_cost.append((fn, ob, fn_fl, cfn, cob or ob, cost))
        pending_call, cob = False, None
    else:
        key = (fn, ob, fn_fl)
        self_cost[key] = self_cost.get(key, 0) + cost

is_module = lambda o: o is not None and o.endswith("zubxkloc.so")
is_driver = lambda f: f is not None and f.endswith("front_door_profile.cpp")
# The calls' whole cost: what the driver's loops call, inclusive.
driver_fns = {f for (f, o, l) in self_cost if is_driver(l)} | {f for (f, o, l, *_) in call_cost if is_driver(l)}
whole = sum(c for (f, o, l, callee, co, c) in call_cost if f in driver_fns and callee not in driver_fns)
slot_total = sum(c for (f, o, l, callee, co, c) in call_cost if callee == slot and not is_module(o))
module_self = sum(c for (f, o, l), c in self_cost.items() if is_module(o))

# Functions under the slot: the module's, and those that only the slot's functions call.
under = {f for (f, o, l) in self_cost if is_module(o)}
callers = {}
for (f, o, l, callee, co, c) in call_cost:
    callers.setdefault(callee, set()).add(f)
changed = True
while changed:
    changed = False
    for callee, fs in callers.items():
        if callee not in under and fs <= under:
            under.add(callee)
            changed = True
door_self = {}
for (f, o, l), c in self_cost.items():
    if f in under or f in driver_fns:
        continue
    door_self[f] = door_self.get(f, 0) + c

per = float(elements)
door = whole - slot_total
ratio = whole / slot_total if slot_total else float("nan")
if brief:
    print(f"{log['case'].split(':')[0]:<26} {whole / per:9.1f} {slot_total / per:9.1f} {module_self / per:9.1f} "
          f"{(slot_total - module_self) / per:9.1f} {door / per:9.1f} {ratio:6.2f}x")
    sys.exit(0)
print(f"case {log['case']}")
unit = "element" if elements != calls else "call"
print(f"{calls} calls, {elements} elements; instructions per {unit}:")
print(f"  whole call          {whole / per:9.1f}")
print(f"  slot {slot:<15}{slot_total / per:9.1f}  (module {module_self / per:.1f}, "
      f"host operations {(slot_total - module_self) / per:.1f})")
print(f"  front door          {door / per:9.1f}  (whole call {ratio:.2f}x the slot)")
print(f"  front door's functions (exclusive, per {unit}; inlined code counted in its caller):")
for f, c in sorted(door_self.items(), key=lambda kv: -kv[1])[:int(log.get("top", "15"))]:
    if c / per < 0.5:
        break
    print(f"    {c / per:8.1f}  {f[:140]}")
EOF
  rm -f "$out" "$log"
}

case "${1:-}" in
  --list) "$driver" 2>&1 | sed -n '3,$p' ;;
  --all)
    printf '%-26s %9s %9s %9s %9s %9s %7s\n' case whole slot module host door ratio
    for name in format read read_number column_format_distinct column_format_repeating column_read_distinct \
      column_read_repeating; do
      profile "$name" "" 1
    done ;;
  "") echo "usage: front_door_profile.sh CASE [CALLS] | --all | --list" >&2; exit 2 ;;
  *) profile "$1" "${2:-}" 0 ;;
esac
