"""kloc: dates, times, money and numbers written and read the way a locale does it.

    >>> import datetime, numpy as np, kloc
    >>> de = kloc.Locale("de_DE")
    >>> de.format(datetime.date(2026, 3, 14), "%A %d %B %Y")
    'Samstag 14 März 2026'
    >>> de.read_date("14 März 2026", "%d %B %Y")
    datetime.date(2026, 3, 14)
    >>> de.format(np.array(["2026-03-14", "2026-12-24"], dtype="datetime64[D]"), "%d.%m.%Y")
    ['14.03.2026', '24.12.2026']
    >>> de.money(1234.5)
    '1.234,50 €'

A scalar in gives a scalar out, a column in gives a column out (the rule: :func:`is_column`).
A ``str`` is a scalar; ``None``, NaT and NaN are missing scalars (formatting gives ``""``,
reading gives ``None``). Values are ``datetime.date``, ``datetime.datetime`` (naive),
``datetime.time``, ``datetime.timedelta`` (a time), NumPy ``datetime64`` and pandas
``Timestamp``; amounts are int, float, ``decimal.Decimal`` or NumPy numbers. A bool is
never an amount, and an int never a date. Columns (lists, tuples, NumPy arrays, pandas
Series and Index) go through in one call: formatting gives a list of str (``out="array"``:
a NumPy array of str, dtype 'U'; ``out="bytes"``: a NumPy array of the texts' UTF-8, dtype
'S'; a Series gives a Series), reading gives a NumPy ``datetime64`` or float array with NaT
or NaN where a text does not read. Reading takes a list, tuple, Series or NumPy array of
str (dtype 'U' or object) or of UTF-8 bytes (dtype 'S').

Failures raise :class:`KlocError`, a ``ValueError`` whose ``status`` is kloc's status and
whose message says what failed in plain words ("not a date: ...", "cut to fit: ...").

Every object may be shared between threads, and calls from many threads run at once (each
thread calls kloc on a host of its own); every call releases the GIL while kloc works, and
a column call is cut over several threads (``threads=``). NumPy arrays of str or bytes
are read and written on those threads with the GIL released; a list or an object array
is taken (its str copied) with the GIL held, and a list of str is made with it held.
"""

from __future__ import annotations

import datetime as _dt
import decimal as _decimal
import math as _math
import re as _re
from typing import Any, Optional

import numpy as _np

from . import _kloc
from ._kloc import KlocError

__version__: str = _kloc.__version__

__all__ = ["KlocError", "Locale", "Module", "open_module", "week_date", "week_number", "read_week_date",
           "zone_known", "utc_offset_text", "is_column", "is_missing"]

Module = _kloc.Module

_module: Optional[_kloc.Module] = None

_BAD_ARGUMENT = -2147483648  # KLOC_BAD_ARGUMENT
_BASES = ("local", "utc", "standard", "daylight")
_CONVENTIONS = ("U", "W", "V")
_OUT_OF_RANGE = -3  # KLOC_OUT_OF_RANGE
_OUTS = ("list", "array", "bytes")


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


# The one rule for scalars and columns.
def is_column(value: Any) -> bool:
    """True for a column: a list, tuple, NumPy array of one dimension or more, pandas
    Series or Index. Everything else, a ``str`` included, is a scalar."""
    if isinstance(value, (str, bytes)) or value is None:
        return False
    if isinstance(value, _np.ndarray):
        return value.ndim > 0
    return isinstance(value, (list, tuple)) or _is_series(value)


def is_missing(value: Any) -> bool:
    """True for a missing scalar: ``None``, NaN, NaT (NumPy's or pandas')."""
    if value is None:
        return True
    if type(value).__name__ == "NaTType":
        return True
    if isinstance(value, float):
        return _math.isnan(value)
    if isinstance(value, (_np.datetime64, _np.timedelta64)):
        return bool(_np.isnat(value))
    if isinstance(value, _np.floating):
        return bool(_np.isnan(value))
    return False


def _error(message: str, status: int) -> KlocError:
    error = KlocError(message)
    error.status = status
    return error


def _is_series(value: Any) -> bool:
    return type(value).__name__ in ("Series", "Index", "DatetimeIndex", "TimedeltaIndex") and hasattr(value, "to_numpy")


def _wrap_like(source: Any, result: Any) -> Any:
    """A pandas Series with the source's index when the source was a Series."""
    if type(source).__name__ == "Series":
        import pandas as pd

        dtype = object if isinstance(result, list) or getattr(result, "dtype", None) is None \
            or result.dtype.kind == "U" else None
        return pd.Series(result, index=source.index, name=source.name, dtype=dtype)
    return result


def _first_failure(statuses: _np.ndarray, what: str) -> None:
    failed = _np.flatnonzero(statuses)
    if failed.size:
        i = int(failed[0])
        status = int(statuses[i])
        raise _error(f"{_status_words(status)}: element {i} could not be {what} (status {status}: "
                     f"{_kloc.status_meaning(status)}); {failed.size} of {statuses.size} failed "
                     f"(errors='coerce' keeps going)", status)


def _status_words(status: int) -> str:
    return {1: "cut to fit", 2: "read only in part", -2: "bad pattern", -3: "out of range or missing",
            _BAD_ARGUMENT: "bad argument"}.get(status, "failed")


def _check_choice(name: str, value: Any, choices: tuple) -> None:
    if value not in choices:
        raise ValueError(f"{name} must be one of {', '.join(repr(c) for c in choices)}, not {value!r}")


def _type_name(value: Any) -> str:
    return type(value).__name__


_EPOCH_DAY = _dt.date(1970, 1, 1)
_EPOCH = _dt.datetime(1970, 1, 1)
_MICROSECOND = _dt.timedelta(microseconds=1)
_NAT = _np.iinfo(_np.int64).min


def _refuse_aware(value: _dt.datetime, where: str) -> None:
    if value.tzinfo is not None:
        raise ValueError(f"{where} is an aware datetime ({value.tzinfo}); kloc writes wall-clock values: "
                         "convert it first, e.g. value.astimezone(zone).replace(tzinfo=None), or "
                         "Series.dt.tz_convert(zone).dt.tz_localize(None)")


def _scalar_value(value: Any, kind: Optional[str]) -> Any:
    """A scalar as the datetime type that kloc writes, by ``kind`` when given."""
    if isinstance(value, _np.timedelta64):
        value = value.astype("timedelta64[us]").item()
    if isinstance(value, (bool, int, float, str, bytes, _decimal.Decimal, _np.number, _np.bool_)):
        raise TypeError(f"format takes a date, datetime, time or timedelta (or a column of them), not "
                        f"{_type_name(value)}: kloc takes no number or text as a date")
    if isinstance(value, _dt.datetime):
        _refuse_aware(value, "the value")
        if kind == "date":
            if value.time() != _dt.time():
                raise ValueError(f"kind='date' takes datetimes at midnight only, not {value.isoformat()}")
            return value.date()
        if kind == "time":
            raise ValueError("kind='time' takes a datetime.time or timedelta, not a datetime")
        return value
    if isinstance(value, _dt.date):
        if kind == "datetime":
            return _dt.datetime.combine(value, _dt.time())
        if kind == "time":
            raise ValueError("kind='time' takes a datetime.time or timedelta, not a date")
        return value
    if isinstance(value, (_dt.time, _dt.timedelta)):
        if kind in ("date", "datetime"):
            raise ValueError(f"kind={kind!r} takes dates or datetimes, not a {_type_name(value)}")
        return value
    raise TypeError(f"format takes a date, datetime, time or timedelta (or a column of them), not {_type_name(value)}")


def _object_column(array: _np.ndarray, kind: Optional[str]) -> tuple:
    """An object column as ("days" | "us", int64 counts) or ("times", list of values)."""
    values = list(array.ravel())
    present = [v for v in values if not is_missing(v)]
    for i, v in enumerate(values):
        if not is_missing(v) and not isinstance(v, (_dt.date, _dt.time, _dt.timedelta, _np.datetime64)):
            raise TypeError(f"element {i} of the column is a {_type_name(v)}, not a date, datetime, time or "
                            "timedelta: kloc takes no number or text as a date")
    if any(isinstance(v, (_dt.time, _dt.timedelta)) for v in present):
        return "times", [None if is_missing(v) else _scalar_value(v, kind) for v in values]
    as_datetimes = kind == "datetime" or (kind != "date" and any(
        isinstance(v, _dt.datetime) or (isinstance(v, _np.datetime64) and _np.datetime_data(v.dtype)[0]
                                        not in ("Y", "M", "W", "D")) for v in present))
    counts = _np.empty(len(values), dtype=_np.int64)
    for i, v in enumerate(values):
        if is_missing(v):
            counts[i] = _NAT
            continue
        if isinstance(v, _np.datetime64):
            v = v.astype("datetime64[us]").item() if as_datetimes else v.astype("datetime64[D]").item()
        if isinstance(v, _dt.datetime):
            _refuse_aware(v, f"element {i} of the column")
            if not as_datetimes:
                v = _scalar_value(v, "date")
        if as_datetimes:
            if not isinstance(v, _dt.datetime):
                v = _dt.datetime.combine(v, _dt.time())
            counts[i] = (v - _EPOCH) // _MICROSECOND
        else:
            counts[i] = (v - _EPOCH_DAY).days
    return ("us" if as_datetimes else "days"), counts


def _datetime_column(values: Any, kind: Optional[str]) -> tuple:
    """The column as ("days" | "us", int64 counts) or ("times", list of values)."""
    if getattr(getattr(values, "dtype", None), "tz", None) is not None:
        raise ValueError(f"the column's datetimes are aware ({values.dtype}); kloc writes wall-clock values: "
                         "convert them first, e.g. Series.dt.tz_convert(zone).dt.tz_localize(None)")
    array = values.to_numpy() if _is_series(values) else _np.asarray(values, dtype=None if len(values) else object)
    if array.dtype == object:
        return _object_column(array, kind)
    if array.dtype.kind == "m":
        return "times", [None if _np.isnat(v) else v.astype("timedelta64[us]").item() for v in array.ravel()]
    if array.dtype.kind != "M":
        raise TypeError(f"a column to format holds dates, datetimes, times or timedeltas, not {array.dtype}: "
                        "kloc takes no number or text as a date")
    if kind == "time":
        raise ValueError("kind='time' takes times or timedeltas, not datetime64 values")
    unit = _np.datetime_data(array.dtype)[0]
    coarse = unit in ("Y", "M", "W", "D")
    if kind == "date" and not coarse:
        micro = _np.ascontiguousarray(array.astype("datetime64[us]", copy=False).ravel()).view(_np.int64)
        present = micro != _NAT
        day = 86_400_000_000
        off = _np.flatnonzero(present & (micro % day != 0))
        if off.size:
            raise ValueError(f"kind='date' takes datetimes at midnight only; element {int(off[0])} is "
                             f"{array.ravel()[off[0]]}")
        return "days", _counts(array, "datetime64[D]")
    if coarse and kind != "datetime":
        return "days", _counts(array, "datetime64[D]")
    return "us", _counts(array, "datetime64[us]")


def _counts(array: _np.ndarray, unit: str) -> _np.ndarray:
    """The values as int64 counts of the unit: the array itself when it holds them already."""
    return _np.ascontiguousarray(array.astype(unit, copy=False).ravel()).view(_np.int64)


def _tokens(text: str) -> list:
    return [int(t) if t.isdigit() else t for t in _re.findall(r"\d+|[^\W\d_]+", text.casefold())]


def _restore_locale(name: str, zone: Optional[str], encoding: str, threads: Optional[int],
                    module_path: Optional[str]) -> "Locale":
    module = open_module(module_path) if module_path is not None else None
    return Locale(name, zone=zone, encoding=encoding, threads=threads, module=module)


class Locale:
    """A locale: ``"en_US"`` (built in) or any locale ICU knows (``"de_DE"``, ``"ja_JP"``,
    ...), also written in BCP 47 (``"de-DE"``), in POSIX form (``"de_DE.UTF-8"``,
    ``"de_DE@euro"``) or completed by ICU's likely subtags (``"zh_CN"``: ``zh_Hans_CN``).

    ``zone`` makes a zone (name, abbreviation or generic name such as ``"GMT+05"``) the one
    in force for this locale; ``encoding`` is the host's text encoding, ``"utf8"`` (the
    default, as in the kloc tool and the C++ API) or ``"single"`` (one byte a character).
    ``threads`` is how many threads a column call (dates, datetimes, money, numbers) is cut over
    (default: one a core; ``1``: the calling thread alone); the results are the same.

    A Locale pickles (as its name, zone, encoding, threads and module path), so it can be
    sent to the worker processes of a multiprocessing pool or a dask cluster.
    """

    def __init__(self, name: str = "en_US", *, zone: Optional[str] = None, encoding: str = "utf8",
                 module: Optional[_kloc.Module] = None, threads: Optional[int] = None) -> None:
        if not isinstance(name, str):
            raise TypeError(f"the locale name is a str, not {_type_name(name)}")
        if zone is not None and not isinstance(zone, str):
            raise TypeError(f"zone is a str or None, not {_type_name(zone)}")
        if not isinstance(encoding, str):
            raise TypeError(f"encoding is 'utf8' or 'single', not {_type_name(encoding)}")
        if threads is not None and (isinstance(threads, bool) or not isinstance(threads, int)):
            raise TypeError(f"threads is an int or None, not {_type_name(threads)}")
        if threads is not None and not 1 <= threads <= 256:
            raise ValueError(f"threads must be 1 to 256, not {threads}")
        self._module_path = module.path if module is not None else None
        self._module = module if module is not None else _default_module()
        self._locale = _kloc.Locale(self._module, name, zone, encoding, threads or 0)
        self.zone = zone
        self.encoding = encoding
        self.threads = threads

    def __reduce__(self) -> tuple:
        return (_restore_locale, (self.name, self.zone, self.encoding, self.threads, self._module_path))

    @property
    def name(self) -> str:
        """The host's name of the locale (``"zh_Hans_CN"`` for ``Locale("zh_CN")``)."""
        return self._locale.name

    def __repr__(self) -> str:
        zone = f", zone={self.zone!r}" if self.zone else ""
        threads = f", threads={self.threads!r}" if self.threads is not None else ""
        return f"kloc.Locale({self.name!r}{zone}, encoding={self.encoding!r}{threads})"

    # Writing dates, datetimes and times.
    def format(self, value: Any, pattern: Optional[str] = None, *, item: Optional[int] = None,
               kind: Optional[str] = None, errors: str = "raise", out: str = "list") -> Any:
        """Writes a date, datetime, time or timedelta (or a column of them) by a '%'
        pattern or a pattern item of the locale (default: its DATE_FORMAT,
        DATETIME_FORMAT or TIME_FORMAT, by the kind of value).

        A scalar gives a str (``""`` for None, NaT or NaN). A column (list, tuple, NumPy
        array, pandas Series) gives a list of str (``out="array"``: a NumPy array of str,
        dtype 'U', as wide as the longest text; ``out="bytes"``: a NumPy array of the texts'
        UTF-8, dtype 'S'; a Series gives a Series); NaT gives ``""``. A list that mixes dates and datetimes
        is written as datetimes (dates at midnight). ``kind`` ("date", "datetime" or "time")
        says how to take the values: ``kind="date"`` writes datetimes at midnight, such as
        a pandas Series of dates, as dates. Aware datetimes are refused: convert them first.
        ``errors="raise"`` raises for the first value that cannot be written,
        ``errors="coerce"`` gives ``""`` for it.
        """
        _check_choice("errors", errors, ("raise", "coerce"))
        _check_choice("out", out, _OUTS)
        _check_choice("kind", kind, (None, "date", "datetime", "time"))
        item = _item_argument(item)
        if not is_column(value):
            if is_missing(value):
                return ""
            if isinstance(value, _np.datetime64):
                return self._format_column(_np.array([value]), pattern, item, kind, "raise", "list")[0]
            return self._locale.format_scalar(_scalar_value(value, kind), pattern, item)
        return self._format_column(value, pattern, item, kind, errors, out)

    def _format_column(self, value: Any, pattern: Optional[str], item: Optional[int], kind: Optional[str],
                       errors: str, out: str) -> Any:
        unit, counts = _datetime_column(value, kind)
        if unit == "times":
            texts = []
            for v in counts:
                if v is None:
                    texts.append("")
                    continue
                try:
                    texts.append(self._locale.format_scalar(v, pattern, item))
                except KlocError:
                    if errors == "raise":
                        raise
                    texts.append("")
            return _wrap_like(value, _texts_as(texts, out))
        texts, statuses = self._locale.format_counts(counts, unit == "us", pattern, item, out)
        if errors == "raise":
            _first_failure(statuses, "written")
        return _wrap_like(value, texts)

    # Reading one text.
    def read_date(self, text: Any, pattern: Optional[str] = None, *, item: Optional[int] = None,
                  exact: bool = False) -> Optional[_dt.date]:
        """Reads a date by a '%' pattern or an item (default: the locale's DATE_FORMAT).
        None (or NaN) gives None; a column gives :meth:`read_dates`' column. ``exact=True``
        refuses a text with anything beyond what the pattern reads."""
        return self._read_one("date", text, pattern, item, exact)

    def read_datetime(self, text: Any, pattern: Optional[str] = None, *, item: Optional[int] = None,
                      exact: bool = False) -> Optional[_dt.datetime]:
        """Reads a datetime by a '%' pattern or an item (default: DATETIME_FORMAT); as
        :meth:`read_date`."""
        return self._read_one("datetime", text, pattern, item, exact)

    def read_time(self, text: Any, pattern: Optional[str] = None, *, item: Optional[int] = None,
                  exact: bool = False) -> Any:
        """Reads a time by a '%' pattern or an item (default: TIME_FORMAT): a
        ``datetime.time``, or a ``datetime.timedelta`` for 24 hours and more (which
        :meth:`format` writes back as a time); as :meth:`read_date`."""
        return self._read_one("time", text, pattern, item, exact)

    def _read_one(self, kind: str, text: Any, pattern: Optional[str], item: Optional[int], exact: bool) -> Any:
        item = _item_argument(item)
        if is_column(text):
            if kind == "time":
                return [self._read_one(kind, t, pattern, item, exact) for t in _texts(text)]
            return self._read_column(kind == "datetime", text, pattern, item, False, exact)
        if is_missing(text):
            return None
        _require_text(text, f"read_{kind}")
        value = self._locale.read_scalar(kind, text, pattern, item)
        if exact:
            self._check_exact(kind, text, value, pattern, item)
        return value

    def _check_exact(self, kind: str, text: str, value: Any, pattern: Optional[str], item: Optional[int]) -> None:
        written = self._locale.format_scalar(value, pattern, item)
        if _tokens(text) != _tokens(written):
            raise _error(f"not a {kind}: the text {_quoted(text)} holds more than, or other than, what the "
                         f"pattern reads (exact=True; the value read is written {_quoted(written)})", _OUT_OF_RANGE)

    # Reading columns.
    def read_dates(self, texts: Any, pattern: Optional[str] = None, *, item: Optional[int] = None,
                   statuses: bool = False, exact: bool = False) -> Any:
        """Reads a column of texts (list, tuple, Series or NumPy array of str, dtype 'U' or
        object; or a NumPy array of UTF-8 bytes, dtype 'S') to ``datetime64[D]``,
        NaT where a text does not read; ``statuses=True`` returns ``(values, statuses)``. A
        single str gives a single ``numpy.datetime64``. ``exact=True`` as in :meth:`read_date`
        (a text with anything left over gives NaT and status -3)."""
        return self._read_column(False, texts, pattern, _item_argument(item), statuses, exact)

    def read_datetimes(self, texts: Any, pattern: Optional[str] = None, *, item: Optional[int] = None,
                       statuses: bool = False, exact: bool = False) -> Any:
        """As :meth:`read_dates`, to ``datetime64[us]``."""
        return self._read_column(True, texts, pattern, _item_argument(item), statuses, exact)

    def _read_column(self, microseconds: bool, texts: Any, pattern: Optional[str], item: Optional[int],
                     statuses: bool, exact: bool) -> Any:
        scalar = not is_column(texts)
        if scalar:
            if not is_missing(texts):
                _require_text(texts, "read_datetimes" if microseconds else "read_dates")
            column: Any = [None if is_missing(texts) else texts]
        else:
            column = _texts(texts)
        values, status = self._locale.read_counts(column, microseconds, pattern, item)
        if exact:
            self._exact_column(microseconds, column, values, status, pattern, item)
        if scalar:
            return (values[0], int(status[0])) if statuses else values[0]
        values = _wrap_like(texts, values)
        return (values, status) if statuses else values

    def _exact_column(self, microseconds: bool, column: Any, values: _np.ndarray, status: _np.ndarray,
                      pattern: Optional[str], item: Optional[int]) -> None:
        written, _ = self._locale.format_counts(_np.ascontiguousarray(values).view(_np.int64), microseconds,
                                                pattern, item, "list")
        for i, text in enumerate(column):
            if status[i] in (0, 2) and not _np.isnat(values[i]) and _tokens(str(text)) != _tokens(written[i]):
                values[i] = _np.datetime64("NaT")
                status[i] = _OUT_OF_RANGE

    # Money and numbers.
    def money(self, amount: Any, *, decimals: Optional[int] = None, international: bool = False,
              errors: str = "raise", out: str = "list") -> Any:
        """Writes an amount of money (int, float, Decimal or a NumPy number; or a column of
        them) the locale's way, without padding: ``Locale("de_DE").money(1234.5) ==
        '1.234,50 €'``. ``decimals`` defaults to the currency's own (2 for the euro, 0 for
        the yen: ``Locale("ja_JP").money(1234.5) == '￥1,235'``). ``international=True``
        uses the international currency format. None or NaN gives ``""``; an amount that
        does not fit the widest field (32 bytes) whole is an error ("cut to fit"). A bool
        or a str is no amount (TypeError)."""
        _check_choice("errors", errors, ("raise", "coerce"))
        _check_choice("out", out, _OUTS)
        if decimals is not None and (isinstance(decimals, bool) or not isinstance(decimals, (int, _np.integer))):
            raise TypeError(f"decimals is an int or None, not {_type_name(decimals)}")
        if not is_column(amount):
            if is_missing(amount):
                return ""
            return self._locale.money_scalar(_amount(amount, "the amount"), decimals, bool(international))
        column = amount.to_numpy() if _is_series(amount) else amount
        if isinstance(column, (list, tuple)):
            column = _np.array(column, dtype=object)  # each element checked below, bools refused
        array = _np.asarray(column) if len(column) else _np.empty(0, dtype=_np.float64)
        if array.dtype.kind == "b":
            raise TypeError("a column of amounts holds numbers, not bools")
        if array.dtype.kind not in "iuf":
            array = _np.array([_np.nan if is_missing(v) else _amount(v, f"element {i} of the column")
                               for i, v in enumerate(array.ravel())], dtype=_np.float64)
        amounts = _np.ascontiguousarray(array.astype(_np.float64).ravel())
        texts, status = self._locale.money_column(amounts, decimals, bool(international), out)
        if errors == "raise":
            _first_failure(status, "written")
        return _wrap_like(amount, texts)

    def read_number(self, text: Any, *, decimal: bool = False) -> Any:
        """Reads a number written the locale's way: ``Locale("de_DE").read_number("1.234,5") == 1234.5``.
        ``decimal=True`` gives a ``decimal.Decimal``. None gives None; a text longer than
        the 32 bytes kloc reads, or one without a number, is refused."""
        return self._read_number("number", text, decimal)

    def read_money(self, text: Any, *, international: bool = False, decimal: bool = False) -> Any:
        """Reads an amount of money written the locale's way; as :meth:`read_number`."""
        return self._read_number("international_money" if international else "money", text, decimal)

    def read_percent(self, text: Any, *, decimal: bool = False) -> Any:
        """Reads a percentage: ``"12.5%"`` gives 0.125; as :meth:`read_number`."""
        return self._read_number("percent", text, decimal)

    def _read_number(self, kind: str, text: Any, as_decimal: bool) -> Any:
        if is_column(text):
            return self.read_numbers(text, kind=kind)
        if is_missing(text):
            return None
        _require_text(text, f"read_{kind}")
        return _number_out(self._locale.read_number_scalar(kind, text), as_decimal)

    def read_numbers(self, texts: Any, *, kind: str = "number", statuses: bool = False) -> Any:
        """Reads a column of texts (as :meth:`read_dates` takes them) to a float64 array,
        NaN where a text does not read.
        ``kind`` is ``"number"``, ``"money"``, ``"international_money"`` or ``"percent"``.
        A single str gives a single float."""
        _check_choice("kind", kind, ("number", "money", "international_money", "percent"))
        scalar = not is_column(texts)
        column = [None if is_missing(texts) else texts] if scalar else _texts(texts)
        if scalar and column[0] is not None:
            _require_text(column[0], "read_numbers")
        values, status = self._locale.read_numbers(kind, column)
        if scalar:
            return (float(values[0]), int(status[0])) if statuses else float(values[0])
        values = _wrap_like(texts, values)
        return (values, status) if statuses else values

    # Items and zones.
    def item(self, item: Any) -> Optional[str]:
        """One locale item's text by number (0 to 188) or key in any case (``"MON01"``,
        ``"date_format"``; ``kloc items`` lists them), or None when the locale has none."""
        return self._locale.item_text(_item_argument(item))

    def zone_name(self) -> str:
        """The name of the zone in force for this locale ("" when none)."""
        return self._locale.zone_name()

    def zone_abbreviation(self) -> str:
        """The abbreviation of the zone in force for this locale ("" when none)."""
        return self._locale.zone_abbreviation()

    def zone_offset(self, at: Any = None, *, zone: Optional[str] = None, basis: str = "local") -> float:
        """Seconds east of UTC: of the zone in force at the datetime ``at`` (read by
        ``basis``: "local" (the default, as in the kloc tool), "utc", "standard" or
        "daylight"), or of ``zone`` now."""
        _check_choice("basis", basis, _BASES)
        if zone is not None:
            return self._locale.zone_offset_of(zone)
        if at is None:
            raise TypeError("zone_offset needs an instant 'at' or a zone name 'zone'")
        return self._locale.zone_offset_at(at, basis)

    def lookup_zone(self, zone: str, at: _dt.datetime, *, basis: str = "local") -> dict:
        """A zone resolved at an instant (read by ``basis``, "local" by default):
        abbreviation, offset, daylight_shift (seconds) and daylight."""
        _check_choice("basis", basis, _BASES)
        if not isinstance(at, _dt.datetime):
            raise TypeError(f"the instant is a datetime.datetime, not {_type_name(at)}")
        return self._locale.lookup_zone(zone, at, basis)


def _quoted(text: str) -> str:
    return repr(text if len(text) <= 60 else text[:57] + "...")


def _require_text(text: Any, call: str) -> None:
    if not isinstance(text, str):
        raise TypeError(f"{call} reads a str (or a column of them), not {_type_name(text)}")


def _amount(value: Any, what: str) -> float:
    if isinstance(value, (bool, _np.bool_)):
        raise TypeError(f"{what} is a number, not a bool")
    if isinstance(value, (int, float, _decimal.Decimal, _np.integer, _np.floating)):
        return float(value)
    raise TypeError(f"{what} is a number (int, float, Decimal), not {_type_name(value)}")


def _item_argument(item: Any) -> Optional[int]:
    if item is None:
        return None
    if isinstance(item, str):
        return _kloc.item_number(item)
    if isinstance(item, (bool, _np.bool_)) or not isinstance(item, (int, _np.integer)):
        raise TypeError(f"an item is a number or a key, not {_type_name(item)}")
    if not 0 <= int(item) <= 188:
        raise _error(f"bad argument: item {int(item)} is not a locale item (0 to 188)", _BAD_ARGUMENT)
    return int(item)


def _texts(texts: Any) -> Any:
    if _is_series(texts):
        return texts.to_numpy()
    if isinstance(texts, (list, tuple, _np.ndarray)):
        return texts
    return list(texts)


def _texts_as(texts: list, out: str) -> Any:
    """Texts written one at a time, in the form ``out`` asks for."""
    if out == "array":
        return _np.array(texts, dtype=str)
    if out == "bytes":
        return _np.array([t.encode() for t in texts], dtype=bytes)
    return texts


def _number_out(value: float, as_decimal: bool) -> Any:
    return _decimal.Decimal(repr(value)) if as_decimal else value


def week_date(date: _dt.date, convention: str = "V") -> str:
    """The week date of a day: ``"2015-W53-07"`` (conventions U, W, V)."""
    _check_choice("convention", convention, _CONVENTIONS)
    return _default_module().week_date(date, convention)


def week_number(date: _dt.date, convention: str = "V") -> float:
    """The week number of a day by the convention (U, W or V)."""
    _check_choice("convention", convention, _CONVENTIONS)
    return _default_module().week_number(date, convention)


def read_week_date(text: str, convention: str = "V") -> _dt.date:
    """The day a week-date text names: ``read_week_date("2024-W05-2") == date(2024, 1, 30)``."""
    _check_choice("convention", convention, _CONVENTIONS)
    return _default_module().read_week_date(text, convention)


def zone_known(name: str) -> bool:
    """True when the text is a zone name the module knows."""
    return _default_module().zone_known(name)


def utc_offset_text(seconds: float) -> str:
    """An offset in seconds as "+hh:mm"."""
    if isinstance(seconds, bool) or not isinstance(seconds, (int, float, _np.integer, _np.floating)):
        raise TypeError(f"seconds is a number, not {_type_name(seconds)}")
    return _default_module().utc_offset_text(seconds)
