"""kloc: dates, times, money and numbers written and read the way a locale does it.

    >>> import datetime, numpy as np, kloc
    >>> de = kloc.Locale("de_DE", encoding="utf8")
    >>> de.format(datetime.date(2026, 3, 14), "%A %d %B %Y")
    'Samstag 14 März 2026'
    >>> de.read_date("14 März 2026", "%d %B %Y")
    datetime.date(2026, 3, 14)
    >>> de.format(np.array(["2026-03-14", "2026-12-24"], dtype="datetime64[D]"), "%d.%m.%Y")
    ['14.03.2026', '24.12.2026']
    >>> de.money(1234.5)
    '1.234,50 €'

Values go in and come out as ``datetime.date``, ``datetime.datetime`` (naive),
``datetime.time``, float and ``decimal.Decimal``. Columns (lists, NumPy arrays of
``datetime64``, float or str, pandas Series) go through in one call: formatting gives a
list of str (``out="array"``: a NumPy array of str), reading gives a NumPy
``datetime64`` or float array with NaT or NaN where a text does not read; ``statuses=True``
also returns the module's status of every element (0: read).

Failures raise :class:`KlocError`, a ``ValueError`` whose ``status`` is kloc's status.

Every object may be shared between threads: calls are serialised inside (one host per
process), and a column call releases the GIL while it runs.
"""

from __future__ import annotations

import datetime as _dt
import decimal as _decimal
from typing import Any, Optional

import numpy as _np

from . import _kloc
from ._kloc import KlocError

__all__ = ["KlocError", "Locale", "Module", "open_module", "week_date", "week_number", "read_week_date",
           "zone_known", "utc_offset_text"]

Module = _kloc.Module

_module: Optional[_kloc.Module] = None


def open_module(path: Optional[str] = None) -> _kloc.Module:
    """The kloc module at ``path`` (default: ``$KLOC_MODULE``, else the one installed with
    this package). One module file per process."""
    global _module
    module = _kloc.Module(path)
    if path is None or _module is None:
        _module = module
    return module


def _default_module() -> _kloc.Module:
    return _module if _module is not None else open_module()


_SCALARS = (_dt.date, _dt.time)


def _is_series(value: Any) -> bool:
    return type(value).__name__ in ("Series", "Index") and hasattr(value, "to_numpy")


def _wrap_like(source: Any, result: Any) -> Any:
    """A pandas Series with the source's index when the source was a Series."""
    if type(source).__name__ == "Series":
        import pandas as pd

        return pd.Series(result, index=source.index, name=source.name)
    return result


def _datetime_column(values: Any) -> tuple[_np.ndarray, bool]:
    """The column as int64 counts: (days, False) for dates, (microseconds, True) otherwise."""
    array = values.to_numpy() if _is_series(values) else _np.asarray(values)
    if array.dtype == object:
        first = next((v for v in array.ravel() if v is not None), None)
        if isinstance(first, _dt.datetime):
            array = array.astype("datetime64[us]")
        elif isinstance(first, _dt.date):
            array = array.astype("datetime64[D]")
        elif first is None:
            array = array.astype("datetime64[D]")
        else:
            raise TypeError(f"a column to format holds datetime.date or datetime.datetime values, not {type(first).__name__}")
    if array.dtype.kind != "M":
        raise TypeError(f"a column to format is of datetime64, dates or datetimes, not {array.dtype}")
    unit = _np.datetime_data(array.dtype)[0]
    if unit in ("Y", "M", "W", "D"):
        counts, microseconds = array.astype("datetime64[D]"), False
    else:
        counts, microseconds = array.astype("datetime64[us]"), True
    return _np.ascontiguousarray(counts.ravel()).view(_np.int64), microseconds


def _first_failure(statuses: _np.ndarray, what: str) -> None:
    failed = _np.flatnonzero(statuses)
    if failed.size:
        i = int(failed[0])
        error = KlocError(f"element {i} could not be {what} (status {int(statuses[i])}); "
                          f"{failed.size} of {statuses.size} failed (errors='coerce' keeps going)")
        error.status = int(statuses[i])
        raise error


def _check_choice(name: str, value: str, choices: tuple[str, ...]) -> None:
    if value not in choices:
        raise ValueError(f"{name} must be one of {', '.join(repr(c) for c in choices)}, not {value!r}")


class Locale:
    """A locale: ``"en_US"`` (built in) or any locale ICU knows (``"de_DE"``, ``"ja_JP"``, ...).

    ``zone`` makes a zone (name, abbreviation or generic name such as ``"GMT+05"``) the one
    in force for this locale; ``encoding`` is the host's text encoding, ``"utf8"`` (the
    default) or ``"single"`` (one byte a character).
    """

    def __init__(self, name: str = "en_US", *, zone: Optional[str] = None, encoding: str = "utf8",
                 module: Optional[_kloc.Module] = None) -> None:
        self._module = module if module is not None else _default_module()
        self._locale = _kloc.Locale(self._module, name, zone, encoding)
        self.zone = zone
        self.encoding = encoding

    @property
    def name(self) -> str:
        return self._locale.name

    def __repr__(self) -> str:
        zone = f", zone={self.zone!r}" if self.zone else ""
        return f"kloc.Locale({self.name!r}{zone}, encoding={self.encoding!r})"

    # Writing dates, datetimes and times.
    def format(self, value: Any, pattern: Optional[str] = None, *, item: Optional[int] = None,
               errors: str = "raise", out: str = "list") -> Any:
        """Writes a date, datetime or time (or a column of dates or datetimes) by a '%'
        pattern or a pattern item of the locale (default: its DATE_FORMAT,
        DATETIME_FORMAT or TIME_FORMAT).

        A column (list, NumPy ``datetime64`` array, pandas Series) gives a list of str
        (``out="array"``: a NumPy array of str; a Series gives a Series); NaT gives ``""``.
        ``errors="raise"`` raises for the first value that cannot be written,
        ``errors="coerce"`` gives ``""`` for it.
        """
        if isinstance(value, _SCALARS):
            return self._locale.format_scalar(value, pattern, item)
        _check_choice("errors", errors, ("raise", "coerce"))
        _check_choice("out", out, ("list", "array"))
        counts, microseconds = _datetime_column(value)
        texts, statuses = self._locale.format_counts(counts, microseconds, pattern, item, out == "array")
        if errors == "raise":
            _first_failure(statuses, "written")
        return _wrap_like(value, texts)

    # Reading one text.
    def read_date(self, text: str, pattern: Optional[str] = None, *, item: Optional[int] = None) -> _dt.date:
        """Reads a date by a '%' pattern or an item (default: the locale's DATE_FORMAT)."""
        return self._locale.read_scalar("date", text, pattern, item)

    def read_datetime(self, text: str, pattern: Optional[str] = None, *,
                      item: Optional[int] = None) -> _dt.datetime:
        """Reads a datetime by a '%' pattern or an item (default: DATETIME_FORMAT)."""
        return self._locale.read_scalar("datetime", text, pattern, item)

    def read_time(self, text: str, pattern: Optional[str] = None, *, item: Optional[int] = None) -> Any:
        """Reads a time by a '%' pattern or an item (default: TIME_FORMAT): a
        ``datetime.time``, or a ``datetime.timedelta`` for 24 hours and more."""
        return self._locale.read_scalar("time", text, pattern, item)

    # Reading columns.
    def read_dates(self, texts: Any, pattern: Optional[str] = None, *, item: Optional[int] = None,
                   statuses: bool = False) -> Any:
        """Reads a column of texts (list, NumPy array or Series of str) to ``datetime64[D]``,
        NaT where a text does not read; ``statuses=True`` returns ``(values, statuses)``."""
        values, status = self._locale.read_counts(_texts(texts), False, pattern, item)
        values = _wrap_like(texts, values)
        return (values, status) if statuses else values

    def read_datetimes(self, texts: Any, pattern: Optional[str] = None, *, item: Optional[int] = None,
                       statuses: bool = False) -> Any:
        """As :meth:`read_dates`, to ``datetime64[us]``."""
        values, status = self._locale.read_counts(_texts(texts), True, pattern, item)
        values = _wrap_like(texts, values)
        return (values, status) if statuses else values

    # Money and numbers.
    def money(self, amount: Any, *, decimals: int = 2, international: bool = False, errors: str = "raise",
              out: str = "list") -> Any:
        """Writes an amount of money (float, int or Decimal; or a column of them) the
        locale's way, without padding: ``Locale("de_DE").money(1234.5) == '1.234,50 €'``.
        ``international=True`` uses the international currency format."""
        if isinstance(amount, (int, float, _decimal.Decimal, _np.number)) and not isinstance(amount, bool):
            return self._locale.money_scalar(float(amount), decimals, international)
        _check_choice("errors", errors, ("raise", "coerce"))
        _check_choice("out", out, ("list", "array"))
        column = amount.to_numpy() if _is_series(amount) else amount
        amounts = _np.ascontiguousarray(_np.asarray(column, dtype=_np.float64).ravel())
        texts, status = self._locale.money_column(amounts, decimals, international, out == "array")
        if errors == "raise":
            _first_failure(status, "written")
        return _wrap_like(amount, texts)

    def read_number(self, text: str, *, decimal: bool = False) -> Any:
        """Reads a number written the locale's way: ``Locale("de_DE").read_number("1.234,5") == 1234.5``.
        ``decimal=True`` gives a ``decimal.Decimal``."""
        return _number_out(self._locale.read_number_scalar("number", text), decimal)

    def read_money(self, text: str, *, international: bool = False, decimal: bool = False) -> Any:
        """Reads an amount of money written the locale's way."""
        kind = "international_money" if international else "money"
        return _number_out(self._locale.read_number_scalar(kind, text), decimal)

    def read_percent(self, text: str, *, decimal: bool = False) -> Any:
        """Reads a percentage: ``"12.5%"`` gives 0.125."""
        return _number_out(self._locale.read_number_scalar("percent", text), decimal)

    def read_numbers(self, texts: Any, *, kind: str = "number", statuses: bool = False) -> Any:
        """Reads a column of texts to a float64 array, NaN where a text does not read.
        ``kind`` is ``"number"``, ``"money"``, ``"international_money"`` or ``"percent"``."""
        values, status = self._locale.read_numbers(kind, _texts(texts))
        values = _wrap_like(texts, values)
        return (values, status) if statuses else values

    # Items and zones.
    def item(self, number: int) -> Optional[str]:
        """One locale item's text (``kloc items`` lists the 189), or None."""
        return self._locale.item_text(number)

    def zone_name(self) -> str:
        """The name of the zone in force for this locale ("" when none)."""
        return self._locale.zone_name()

    def zone_abbreviation(self) -> str:
        return self._locale.zone_abbreviation()

    def zone_offset(self, at: Any = None, *, zone: Optional[str] = None, basis: str = "utc") -> float:
        """Seconds east of UTC: of the zone in force at the datetime ``at`` (read by
        ``basis``: "utc", "local", "standard" or "daylight"), or of ``zone`` now."""
        if zone is not None:
            return self._locale.zone_offset_of(zone)
        if at is None:
            raise TypeError("zone_offset needs an instant 'at' or a zone name 'zone'")
        return self._locale.zone_offset_at(at, basis)

    def lookup_zone(self, zone: str, at: _dt.datetime, *, basis: str = "utc") -> dict:
        """A zone resolved at an instant: abbreviation, offset, daylight_shift (seconds) and daylight."""
        return self._locale.lookup_zone(zone, at, basis)


def _texts(texts: Any) -> Any:
    if _is_series(texts):
        return texts.to_numpy()
    if isinstance(texts, (list, tuple, _np.ndarray)):
        return texts
    return list(texts)


def _number_out(value: float, as_decimal: bool) -> Any:
    return _decimal.Decimal(repr(value)) if as_decimal else value


def week_date(date: _dt.date, convention: str = "V") -> str:
    """The week date of a day: ``"2015-W53-07"`` (conventions U, W, V)."""
    return _default_module().week_date(date, convention)


def week_number(date: _dt.date, convention: str = "V") -> float:
    return _default_module().week_number(date, convention)


def read_week_date(text: str, convention: str = "V") -> _dt.date:
    return _default_module().read_week_date(text, convention)


def zone_known(name: str) -> bool:
    """True when the text is a zone name the module knows."""
    return _default_module().zone_known(name)


def utc_offset_text(seconds: float) -> str:
    """An offset in seconds as "+hh:mm"."""
    return _default_module().utc_offset_text(seconds)
