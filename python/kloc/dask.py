"""kloc over dask: columns of a dask Series (or of a DataFrame) written and read partition by
partition, each partition by kloc's column calls in the worker that holds it.

    import dask.dataframe as dd
    import kloc, kloc.dask

    de = kloc.Locale("de_DE")
    texts = kloc.dask.format(frame["day"], de, "%d. %B %Y")   # a dask Series of str
    days = kloc.dask.read_dates(texts, de, "%d. %B %Y")        # datetime64[ns], NaT where a text does not read
    days.compute()

The locale travels to the workers pickled (its name, zone, encoding and threads); each
worker process opens the module once. The same calls as ``map_partitions`` with ``meta``::

    frame["day"].map_partitions(de.format, "%d. %B %Y", meta=("day", "object"))
    texts.map_partitions(de.read_dates, "%d. %B %Y", meta=("day", "datetime64[ns]"))
"""

from __future__ import annotations

from typing import Any, Optional

import pandas as _pd

from . import Locale


def _format_part(part: _pd.Series, locale: Locale, pattern: Optional[str], item: Optional[int],
                 kind: Optional[str], errors: str) -> _pd.Series:
    return locale.format(part, pattern, item=item, kind=kind, errors=errors)


def _read_part(part: _pd.Series, locale: Locale, datetimes: bool, pattern: Optional[str],
               item: Optional[int], exact: bool) -> _pd.Series:
    read = locale.read_datetimes if datetimes else locale.read_dates
    return read(part, pattern, item=item, exact=exact)


def format(series: Any, locale: Locale, pattern: Optional[str] = None, *, item: Optional[int] = None,
           kind: Optional[str] = None, errors: str = "raise") -> Any:
    """A dask Series of dates, datetimes or times written as :meth:`kloc.Locale.format`
    writes a pandas Series: a dask Series of str with the same index and partitions."""
    meta = _pd.Series([], dtype=object, name=series.name, index=series._meta.index)
    return series.map_partitions(_format_part, locale, pattern, item, kind, errors, meta=meta)


def read_dates(series: Any, locale: Locale, pattern: Optional[str] = None, *, item: Optional[int] = None,
               exact: bool = False) -> Any:
    """A dask Series of texts read as :meth:`kloc.Locale.read_dates` reads a pandas Series:
    a dask Series of ``datetime64[ns]`` (NaT where a text does not read)."""
    meta = _pd.Series([], dtype="datetime64[ns]", name=series.name, index=series._meta.index)
    return series.map_partitions(_read_part, locale, False, pattern, item, exact, meta=meta)


def read_datetimes(series: Any, locale: Locale, pattern: Optional[str] = None, *, item: Optional[int] = None,
                   exact: bool = False) -> Any:
    """As :func:`read_dates`, for datetimes."""
    meta = _pd.Series([], dtype="datetime64[ns]", name=series.name, index=series._meta.index)
    return series.map_partitions(_read_part, locale, True, pattern, item, exact, meta=meta)
