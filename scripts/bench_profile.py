#!/usr/bin/env python3
"""Instructions per call of one benchmark under callgrind, and who spends them.

Usage: bench_profile.py CALLGRIND_OUT ENTRY [--name NAME] [--top N | --brief]
       bench_profile.py --header

CALLGRIND_OUT is a callgrind run of kloc_bench with collection toggled on ENTRY (and
optionally on further functions, e.g. gmtime_r beside strftime_l). The calls of ENTRY
divide the collected instructions; the instructions are split by owner: the module
(src/), the reference host (host/), the C library, the C++ library (which only the host
calls: number text) and the rest (the dynamic linker's stubs for calls into the module).
"""
import argparse
import fnmatch
import re
import subprocess
import sys

ANNOTATE_LINE = re.compile(r"^\s*([\d,]+) \([^)]*\)\s+(.+?)(?: \[(.+)\])?$")
OWNERS = ("module", "host", "C library", "C++ library", "other")
BRIEF_FORMAT = "{:<40} {:>10} {:>8} {:>8} {:>10} {:>12} {:>6}"
NAMED_ID = re.compile(r"^c?fn=\((\d+)\)(?: (.*))?$")


def entry_calls(path, pattern):
    """Sum of the calls made to functions whose name matches pattern."""
    names = {}
    calls = 0
    target = None
    with open(path, encoding="utf-8", errors="replace") as out:
        for line in out:
            line = line.rstrip("\n")
            m = NAMED_ID.match(line)
            if m:
                ident, name = m.group(1), m.group(2)
                if name is not None:
                    names[ident] = name
                target = names.get(ident) if line.startswith("cfn=") else None
                continue
            if line.startswith("calls=") and target is not None:
                if fnmatch.fnmatchcase(target, pattern):
                    calls += int(line.split()[0][len("calls="):])
                target = None
    return calls


def owner(location, obj):
    path, _, function = location.partition(":")
    path = "/" + path.lstrip("./")
    if "/host/" in path or function.startswith("op_") or "refhost::" in function:
        return "host"
    if "/src/" in path or "kloc::" in function or function.startswith("kloc_"):
        return "module"
    if obj and "libc.so" in obj:
        return "C library"
    if obj and "libstdc++" in obj:
        return "C++ library"
    return "other"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("callgrind_out", nargs="?")
    parser.add_argument("entry", nargs="?")
    parser.add_argument("--name", default="", help="the benchmark's name, for the report")
    parser.add_argument("--top", type=int, default=12)
    parser.add_argument("--brief", action="store_true", help="one line: name, total and owners")
    parser.add_argument("--header", action="store_true", help="the header of the --brief lines")
    args = parser.parse_args()
    if args.header:
        print(BRIEF_FORMAT.format("benchmark", "instr/call", *OWNERS))
        return
    if not args.callgrind_out or not args.entry:
        parser.error("CALLGRIND_OUT and ENTRY are needed")

    calls = entry_calls(args.callgrind_out, args.entry)
    if calls == 0:
        sys.exit(f"no call of {args.entry} was recorded")
    annotated = subprocess.run(
        ["callgrind_annotate", "--threshold=100", "--auto=no", args.callgrind_out],
        check=True, capture_output=True, text=True).stdout
    rows = []
    in_table = False
    for line in annotated.splitlines():
        if line.strip().endswith("file:function"):
            in_table = True
            continue
        if not in_table:
            continue
        if not line.strip() and rows:
            break
        m = ANNOTATE_LINE.match(line)
        if m:
            rows.append((int(m.group(1).replace(",", "")), m.group(2), m.group(3)))
    total = sum(r[0] for r in rows)
    by_owner = {}
    for cost, location, obj in rows:
        key = owner(location, obj)
        by_owner[key] = by_owner.get(key, 0) + cost

    if args.brief:
        print(BRIEF_FORMAT.format(args.name or args.entry, f"{total / calls:.0f}",
                                  *(f"{by_owner.get(o, 0) / calls:.0f}" for o in OWNERS)))
        return
    print(f"{args.name} {args.entry}: {calls} calls, {total / calls:.0f} instructions per call")
    for key, cost in sorted(by_owner.items(), key=lambda kv: -kv[1]):
        print(f"  {key:<15} {cost / calls:8.0f}  ({100.0 * cost / total:4.1f}%)")
    print(f"  top functions (instructions per call, exclusive):")
    for cost, location, _ in sorted(rows, key=lambda r: -r[0])[:args.top]:
        print(f"  {cost / calls:8.1f}  {location[:150]}")


if __name__ == "__main__":
    main()
