#!/usr/bin/python3
"""Formats and reads the same dates with kloc's vectorised calls and with what Python users
use today (pandas, Babel, PyICU), in one run; prints ns per date, the ratios, and whether
the texts agree where the patterns mean the same thing. Not a test: a measurement.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_compare.py [--count N] [--repeat R]

Needs Debian's python3-numpy, python3-pandas, python3-babel and python3-icu (install them
with KLOC_BENCH_PYTHON=1 scripts/install-deps.sh) and the package kloc built with
-DKLOC_PYTHON=ON.
"""

from __future__ import annotations

import argparse
import datetime as dt
import time
from typing import Any, Callable

import numpy as np
import pandas as pd
import babel.dates
import icu

import kloc


def best_of(repeat: int, work: Callable[[], Any]) -> tuple[float, float, Any]:
    """The shortest CPU time and the shortest wall time of `repeat` runs, in seconds, and
    the last result. CPU time is what counts on a shared machine: wall time also counts
    the time other processes hold the core. Every case runs on one thread."""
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


if __name__ == "__main__":
    main()
