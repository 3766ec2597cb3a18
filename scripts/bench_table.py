#!/usr/bin/env python3
"""Turns kloc_bench's JSON output into the table of kloc against the C library.

Usage: bench_table.py BENCH_JSON [--markdown] [--compiler TEXT]

Benchmarks are named "<side>/<case>": "kloc/<case>" is paired with "libc/<case>" (the
C library on the same inputs); a kloc case without a partner is listed on its own (the
zone lookups), every other side is a supporting measurement. Times are the median CPU
time per call over the repetitions (CPU time, since the machine may be shared: wall time
then counts the time other processes held the core). The kloc side states its goal as the
counter "goal_ratio" (or "goal_instructions" for a goal counted by callgrind).
"""
import argparse
import json
import os
import statistics
import sys

UNIT_TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load_medians(path):
    """{name: {"ns", "label", counters...}} from aggregates, or from single runs."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    medians, singles, errors = {}, {}, {}
    for b in data.get("benchmarks", []):
        name = b.get("run_name", b["name"])
        if b.get("error_occurred"):
            errors[name] = b.get("error_message", "error")
            continue
        ns = b["cpu_time"] * UNIT_TO_NS[b.get("time_unit", "ns")]
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = dict(b, ns=ns)
        else:
            singles.setdefault(name, []).append(dict(b, ns=ns))
    for name, runs in singles.items():
        if name not in medians:
            medians[name] = dict(runs[0], ns=statistics.median(r["ns"] for r in runs))
    return data.get("context", {}), medians, errors


def split_name(name):
    side, _, case = name.partition("/")
    return side, case


def cpu_model():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown CPU"


def machine_lines(context, compiler):
    cores = context.get("num_cpus", os.cpu_count())
    load = context.get("load_avg") or []
    lines = [
        f"CPU: {cpu_model()}, {cores} cores at {context.get('mhz_per_cpu', '?')} MHz",
        f"compiler: {compiler or 'unknown'}; date: {context.get('date', '?')}",
    ]
    if load:
        busy = load[0] >= 0.5 * float(cores or 1)
        lines.append("load average at start: " + ", ".join(f"{x:.2f}" for x in load) +
                     (" (shared, loaded machine: times are noisy)" if busy else ""))
    return lines


def fmt_ns(ns):
    return f"{ns:.1f}" if ns < 100 else f"{ns:.0f}"


def render(headers, rows, markdown):
    if markdown:
        out = ["| " + " | ".join(headers) + " |", "|" + "|".join("---" for _ in headers) + "|"]
        out += ["| " + " | ".join(r) + " |" for r in rows]
        return out
    widths = [max(len(h), *(len(r[i]) for r in rows)) if rows else len(h) for i, h in enumerate(headers)]
    line = lambda cells: "  ".join(c.ljust(w) for c, w in zip(cells, widths)).rstrip()
    return [line(headers), line(["-" * w for w in widths])] + [line(r) for r in rows]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench_json")
    parser.add_argument("--markdown", action="store_true", help="Markdown tables (for the README)")
    parser.add_argument("--compiler", default="", help="the compiler that built the benchmarks")
    args = parser.parse_args()

    context, medians, errors = load_medians(args.bench_json)
    pairs, alone, supporting = [], [], []
    for name, run in medians.items():
        side, case = split_name(name)
        if side == "kloc":
            partner = medians.get("libc/" + case)
            (pairs if partner else alone).append((case, run, partner))
        elif side != "libc":
            supporting.append((name, run))

    out = machine_lines(context, args.compiler)
    out.append("")
    rows = []
    for case, k, c in pairs:
        ratio = k["ns"] / c["ns"]
        goal = k.get("goal_ratio")
        verdict = "" if goal is None else (f"< {goal:g}: " + ("met" if ratio < goal else "MISSED"))
        rows.append([case, fmt_ns(k["ns"]), fmt_ns(c["ns"]), f"{ratio:.2f}", verdict, c.get("label", "")])
    out += render(["case", "kloc ns", "C library ns", "ratio", "goal", "C library call"], rows, args.markdown)

    if alone:
        out.append("")
        rows = []
        for case, k, _ in alone:
            goal = k.get("goal_instructions")
            goal_text = "" if goal is None else f"<= {goal:g} instructions"
            rows.append([case, fmt_ns(k["ns"]), goal_text, k.get("label", "")])
        out += render(["kloc only", "ns", "goal", "call"], rows, args.markdown)
    if supporting:
        out.append("")
        rows = [[name, fmt_ns(r["ns"]), r.get("label", "")] for name, r in supporting]
        out += render(["supporting measurement", "ns", "what"], rows, args.markdown)
    for name, message in errors.items():
        out.append(f"{name}: not measured ({message})")
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
