#!/usr/bin/python3
"""Formats and reads the same dates with kloc's vectorised calls and with what Python users
use today (pandas, Babel, PyICU), in one run; prints ns per date, the ratios, and whether
the texts agree where the patterns mean the same thing. Not a test: a measurement.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_compare.py [--count N] [--repeat R]
        [--threads 1,2,4,8] [--dask-workers 1,2,4 [--dask-count N]]

After the libraries side by side: kloc's column calls on 1, 2, 4 and 8 threads against
one value a call (wall time: several threads work for one call), for each form of column
(formatting to a list, a 'U' or an 'S' array; reading a list, an object array, a 'U' or
an 'S' array); numbers against float(s.replace(...)) and pandas.read_csv on the same
texts, and with --dask-workers the same column written and read back on a
distributed.LocalCluster of that many worker processes.

Needs Debian's python3-numpy, python3-pandas, python3-babel and python3-icu (install them
with KLOC_BENCH_PYTHON=1 scripts/install-deps.sh) and the package kloc built with
-DKLOC_PYTHON=ON.
"""

from __future__ import annotations

import argparse
import datetime as dt
import io
import time
from typing import Any, Callable

import numpy as np
import pandas as pd
import babel.dates
import icu

import kloc


def best_of(repeat: int, work: Callable[[], Any]) -> tuple[float, float, Any]:
    """The shortest CPU time and the shortest wall time of `repeat` runs, in seconds, and
    the last result. CPU time is the process's, every thread of it: on a shared machine it
    is what a case costs, while wall time also counts the time other processes hold a
    core (and, for a call on several threads, is what the threads save)."""
    best_cpu, best_wall, result = float("inf"), float("inf"), None
    for _ in range(repeat):
        start_cpu, start_wall = time.process_time(), time.perf_counter()
        result = work()
        best_cpu = min(best_cpu, time.process_time() - start_cpu)
        best_wall = min(best_wall, time.perf_counter() - start_wall)
    return best_cpu, best_wall, result


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--count", type=int, default=1_000_000, help="dates (default 1,000,000)")
    parser.add_argument("--repeat", type=int, default=3, help="runs of each case; the best counts (default 3)")
    parser.add_argument("--distinct", action="store_true",
                        help="every date different (from 1700 on) instead of random days of 1970-2049")
    parser.add_argument("--threads", default="1,2,4,8", help="thread counts of the column calls (default 1,2,4,8)")
    parser.add_argument("--dask-workers", default="", help="worker processes of a LocalCluster, e.g. 1,2,4")
    parser.add_argument("--dask-count", type=int, default=20_000_000, help="dates for the cluster (default 20 M)")
    args = parser.parse_args()
    n, repeat = args.count, args.repeat

    rng = np.random.default_rng(20260314)
    if args.distinct:
        # Every date different: kloc's columns then write and read each one (no repeats to
        # share). pandas holds 1677 to 2262 only: at most 200,000 distinct days from 1700.
        n = min(n, 200_000)
        days = (np.datetime64("1700-01-01") + rng.permutation(n).astype("timedelta64[D]")).astype("datetime64[D]")
    else:
        # Random days of 1970 to 2049, as a column of real dates has them (values repeat).
        days = (np.datetime64("1970-01-01") + rng.integers(0, 80 * 365, n).astype("timedelta64[D]")).astype(
            "datetime64[D]")
    series = pd.Series(days.astype("datetime64[ns]"))
    dates = days.astype(object)  # datetime.date values, for Babel and PyICU
    de = kloc.Locale("de_DE", encoding="utf8")
    icu_de = icu.Locale("de_DE")
    icu_short = icu.SimpleDateFormat("dd.MM.yyyy", icu_de)
    icu_short.setTimeZone(icu.TimeZone.getGMT())
    icu_long = icu.SimpleDateFormat("EEEE dd MMMM yyyy", icu_de)
    icu_long.setTimeZone(icu.TimeZone.getGMT())
    epoch = dt.datetime(1970, 1, 1)

    def icu_udate(d: dt.date) -> float:
        # PyICU takes and gives dates as seconds from 1970 (its float form of ICU's UDate).
        return (dt.datetime(d.year, d.month, d.day) - epoch).total_seconds()

    udates = [icu_udate(d) for d in dates]

    rows: list[tuple[str, str, float, Any]] = []  # (task, who, seconds, result)

    def run(task: str, who: str, work: Callable[[], Any]) -> Any:
        seconds, wall, result = best_of(repeat, work)
        rows.append((task, who, seconds, result))
        print(f"  {task:<30} {who:<52} {seconds / n * 1e9:>7,.0f} ns/date ({wall / n * 1e9:,.0f} wall)",
              flush=True)
        return result

    print(f"{n:,} {'distinct' if args.distinct else 'random'} dates, best of {repeat}, kloc {kloc.open_module().version}, pandas {pd.__version__}, "
          f"Babel {babel.__version__}, PyICU {icu.VERSION} (ICU {icu.ICU_VERSION})")

    # Formatting '%d.%m.%Y'.
    k_short = run("format dd.mm.yyyy", "kloc format(datetime64[D]) -> list", lambda: de.format(days, "%d.%m.%Y"))
    run("format dd.mm.yyyy", "kloc format(datetime64[D], out='array')",
        lambda: de.format(days, "%d.%m.%Y", out="array"))
    p_short = run("format dd.mm.yyyy", "pandas Series.dt.strftime", lambda: series.dt.strftime("%d.%m.%Y"))
    i_short = run("format dd.mm.yyyy", "PyICU SimpleDateFormat.format",
                  lambda: [icu_short.format(u) for u in udates])
    # Formatting with the full weekday and month names, de_DE.
    k_long = run("format weekday day month year", "kloc format(datetime64[D]) '%A %d %B %Y'",
                 lambda: de.format(days, "%A %d %B %Y"))
    b_long = run("format weekday day month year", "Babel format_date 'EEEE dd MMMM y'",
                 lambda: [babel.dates.format_date(d, "EEEE dd MMMM y", locale="de_DE") for d in dates])
    i_long = run("format weekday day month year", "PyICU SimpleDateFormat.format 'EEEE dd MMMM yyyy'",
                 lambda: [icu_long.format(u) for u in udates])
    # Reading '%d.%m.%Y'.
    texts = k_short
    text_array = np.array(texts)
    k_read = run("read dd.mm.yyyy", "kloc read_dates(list of str)", lambda: de.read_dates(texts, "%d.%m.%Y"))
    run("read dd.mm.yyyy", "kloc read_dates(array of str)", lambda: de.read_dates(text_array, "%d.%m.%Y"))
    p_read = run("read dd.mm.yyyy", "pandas to_datetime(format='%d.%m.%Y')",
                 lambda: pd.to_datetime(texts, format="%d.%m.%Y"))
    i_read = run("read dd.mm.yyyy", "PyICU SimpleDateFormat.parse", lambda: [icu_short.parse(t) for t in texts])

    print("\nAgreement (the same texts or values from every library):")
    checks = [
        ("kloc = pandas, format dd.mm.yyyy", k_short == list(p_short)),
        ("kloc = PyICU, format dd.mm.yyyy", k_short == i_short),
        ("kloc = Babel, format weekday day month year", k_long == b_long),
        ("kloc = PyICU, format weekday day month year", k_long == i_long),
        ("kloc read = the dates", bool((k_read == days).all())),
        ("kloc read = pandas read", bool((k_read == p_read.values.astype("datetime64[D]")).all())),
        ("kloc read = PyICU read", bool((k_read == np.array(i_read, dtype=np.float64).astype(np.int64).astype(
            "datetime64[s]").astype("datetime64[D]")).all())),
    ]
    for what, same in checks:
        print(f"  {what:<48} {'yes' if same else 'NO'}")
    print("\nns per date are CPU time, best of the runs (wall time in brackets).")

    print("\nRatios (the fastest other library's time over kloc's fastest; goal: at least 5):")
    for task in dict.fromkeys(r[0] for r in rows):
        mine = min(s for t, w, s, _ in rows if t == task and w.startswith("kloc"))
        others = [(s, w) for t, w, s, _ in rows if t == task and not w.startswith("kloc")]
        best_other, who = min(others)
        print(f"  {task:<30} kloc {mine / n * 1e9:>6,.0f} ns, fastest other {best_other / n * 1e9:>6,.0f} ns "
              f"({who}): {best_other / mine:5.1f}x")

    threads_and_numbers(days, dates, [int(t) for t in args.threads.split(",") if t], repeat)
    if args.dask_workers:
        on_a_cluster([int(w) for w in args.dask_workers.split(",")], args.dask_count, repeat)


def best_wall(repeat: int, work: Callable[[], Any]) -> tuple[float, Any]:
    _, wall, result = best_of(repeat, work)
    return wall, result


def threads_and_numbers(days: np.ndarray, dates: list, thread_counts: list[int], repeat: int) -> None:
    n = len(days)
    print(f"\nThreads: {n:,} dates, de_DE '%d.%m.%Y', best of {repeat}; wall time (CPU time of all threads)")
    one = kloc.Locale("de_DE", threads=1)
    scalar_n = min(n, 200_000)
    wall, _ = best_wall(repeat, lambda: [one.format(d, "%d.%m.%Y") for d in dates[:scalar_n]])
    print(f"  {'format, one value a call':<44} {wall / scalar_n * 1e9:>7,.1f} ns/date")
    texts = one.format(days, "%d.%m.%Y")
    wall, _ = best_wall(repeat, lambda: [one.read_date(t, "%d.%m.%Y") for t in texts[:scalar_n]])
    print(f"  {'read, one text a call':<44} {wall / scalar_n * 1e9:>7,.1f} ns/date")
    # The same texts in each form a column of texts takes.
    inputs = {"list of str": texts, "object array": np.array(texts, dtype=object),
              "array of str ('U')": np.array(texts), "array of bytes ('S')": np.array(texts).astype("S")}
    cases: list[tuple[str, Callable[[kloc.Locale], Any]]] = [
        (f"format(datetime64[D], out={out!r}) -> {kind}",
         lambda loc, out=out: loc.format(days, "%d.%m.%Y", out=out))
        for out, kind in (("list", "list"), ("array", "'U'"), ("bytes", "'S'"))]
    cases += [(f"read_dates({kind})", lambda loc, column=column: loc.read_dates(column, "%d.%m.%Y"))
              for kind, column in inputs.items()]
    base: dict[str, tuple[float, Any]] = {}
    for t in thread_counts:
        loc = kloc.Locale("de_DE", threads=t)
        loc.format(days[:100_000], "%d.%m.%Y")  # every thread's host made
        for task, work in cases:
            cpu, wall, result = best_of(repeat, lambda: work(loc))
            if task not in base:
                base[task] = (wall, result)
            same = _same(result, base[task][1])
            print(f"  {task:<44} threads={t:<2} {wall / n * 1e9:>6,.1f} ns/date ({cpu / n * 1e9:>5,.1f} CPU) "
                  f"{base[task][0] / wall:4.2f}x one thread{'' if same else ', NOT the same results'}", flush=True)

    # Numbers: "1,234,567.89"-like texts, a third of them repeating.
    rng = np.random.default_rng(7)
    cents = rng.integers(0, 10**9, n)
    cents[::3] = cents[0]
    numbers = [f"{c / 100:,.2f}" for c in cents]
    en = kloc.Locale("en_US", threads=1)
    print(f"\nNumbers: {n:,} texts such as {numbers[1]!r}, one thread, best of {repeat}; CPU time (wall)")
    rows = []
    number_cases = [("kloc read_numbers(list of str)", lambda: en.read_numbers(numbers)),
                    ("kloc read_numbers(array of str ('U'))", lambda column=np.array(numbers): en.read_numbers(column)),
                    ("kloc read_numbers(array of bytes ('S'))",
                     lambda column=np.array(numbers).astype("S"): en.read_numbers(column)),
                    ("float(s.replace(',', '')), list of str", lambda: [float(s.replace(",", "")) for s in numbers]),
                    ("pandas read_csv(thousands=',')", lambda: pd.read_csv(
                        io.StringIO("\n".join(f'"{s}"' for s in numbers)), header=None, thousands=",")[0])]
    for who, work in number_cases:
        cpu, wall, result = best_of(repeat, work)
        rows.append((who, cpu, np.asarray(result, dtype=float)))
        print(f"  {who:<44} {cpu / n * 1e9:>7,.1f} ns/text ({wall / n * 1e9:,.1f} wall)", flush=True)
    floats = next(cpu for who, cpu, _ in rows if who.startswith("float"))
    for who, cpu, _ in rows:
        if who.startswith("kloc"):
            print(f"  {who:<44} {cpu / floats:5.2f}x the time of float(s.replace(',', ''))")
    same = all(np.array_equal(rows[0][2], r[2]) for r in rows[1:])
    print(f"  the same values from all: {'yes' if same else 'NO'}")


def _same(a: Any, b: Any) -> bool:
    """Whether two column results hold the same elements (lists and arrays alike)."""
    if isinstance(a, list) or isinstance(b, list):
        return list(a) == list(b)
    return bool(np.array_equal(a, b))


def on_a_cluster(worker_counts: list[int], count: int, repeat: int) -> None:
    import logging

    import dask
    import dask.dataframe as dd
    import distributed

    import kloc.dask

    parts = 40
    per_part = count // parts
    print(f"\nDask: {parts * per_part:,} dates in {parts} partitions, written and read back, wall time, best of {repeat}")

    def make_part(k: int, run: int) -> pd.Series:
        days = np.datetime64("1970-01-01") + (np.arange(per_part) * 7 + k) % (80 * 365)
        return pd.Series(days.astype("datetime64[ns]"), name="day")

    de = kloc.Locale("de_DE", threads=1)  # one thread a worker: the workers are the parallelism
    base = None
    for workers in worker_counts:
        with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                      dashboard_address=None, silence_logs=logging.ERROR) as cluster, \
                distributed.Client(cluster) as client:
            runs = iter(range(repeat + 1))

            def round_trip() -> bool:
                # A new graph each run (the run number in its keys): the cluster keeps no
                # result of an earlier run to give back.
                run = next(runs)
                column = dd.from_delayed([dask.delayed(make_part)(k, run) for k in range(parts)],
                                         meta=pd.Series([], dtype="datetime64[ns]", name="day"))
                back = kloc.dask.read_dates(kloc.dask.format(column, de, "%d.%m.%Y"), de, "%d.%m.%Y")
                return client.compute((back == column).all(), sync=True)

            round_trip()  # the workers' module and locale loaded
            wall, result = best_wall(repeat, round_trip)
        base = base or wall
        print(f"  {workers} worker(s) {parts * per_part / wall / 1e6:>7,.1f} M dates/s ({base / wall:4.2f}x one worker), "
              f"read back equal: {'yes' if result else 'NO'}")


if __name__ == "__main__":
    main()
