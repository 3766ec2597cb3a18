"""The package as a pandas or Babel user expects it: scalars and columns, refusals in plain
words, money in the currency's decimals, locale names, exact reading, threads."""
import datetime as dt
import decimal
import sys
import threading
import time

import numpy as np
import pandas as pd
import pytest

import kloc

D = dt.date(2026, 3, 14)
DT = dt.datetime(2026, 3, 14, 10, 30)


# A scalar in gives a scalar out, a column a column; None, NaT and NaN are missing scalars.
@pytest.mark.parametrize("value, pattern, expected", [
    (D, "%d.%m.%Y", "14.03.2026"),
    (np.datetime64("2026-03-14"), "%d.%m.%Y", "14.03.2026"),
    (pd.Timestamp("2026-03-14 10:30"), "%d.%m.%Y %H:%M", "14.03.2026 10:30"),
    (None, "%d.%m.%Y", ""),
    (pd.NaT, "%d.%m.%Y", ""),
    (np.datetime64("NaT"), "%d.%m.%Y", ""),
    (float("nan"), "%d.%m.%Y", ""),
    ([D, None], "%d.%m.%Y", ["14.03.2026", ""]),
    ((D,), "%d.%m.%Y", ["14.03.2026"]),
    ([D, DT], "%d.%m.%Y %H:%M", ["14.03.2026 00:00", "14.03.2026 10:30"]),  # mixed: all datetimes
    ([], "%d.%m.%Y", []),
    (np.array([], dtype="datetime64[D]"), "%d.%m.%Y", []),
])
def test_format_scalar_in_scalar_out(de, value, pattern, expected):
    assert de.format(value, pattern) == expected


@pytest.mark.parametrize("call", [
    lambda l: l.format(5),
    lambda l: l.format(True),
    lambda l: l.format("2026-03-14"),
    lambda l: l.format(3.5),
    lambda l: l.format([D, 5], errors="coerce"),
    lambda l: l.format(np.array([1, 2])),
    lambda l: l.money(True),
    lambda l: l.money("12"),
    lambda l: l.money([1.0, True]),
    lambda l: l.money(np.array([True, False])),
    lambda l: l.read_date(5),
    lambda l: l.read_number(12.5),
    lambda l: l.item(True),
    lambda l: l.item(3.0),
    lambda l: kloc.week_date("2026-03-14"),
], ids=["int", "bool", "str", "float", "int_in_list_coerce", "int_array", "money_bool", "money_str",
        "money_bool_in_list", "money_bool_array", "read_int", "read_float", "item_bool", "item_float",
        "week_date_str"])
def test_no_int_bool_or_str_taken_as_a_date_or_an_amount(en, call):
    with pytest.raises(TypeError) as raised:
        call(en)
    assert "incompatible function arguments" not in str(raised.value)
    assert "0x" not in str(raised.value)  # no signature dump with object addresses


def test_series_in_series_out(de):
    days = pd.Series(pd.to_datetime(["2026-03-14", "2026-12-24"]), index=[7, 9], name="day")
    by_date = de.format(days, kind="date")
    assert list(by_date) == ["14.03.2026", "24.12.2026"] and list(by_date.index) == [7, 9]
    assert by_date.name == "day"
    assert de.format(days)[7] == "14.03.2026, 00:00:00"  # datetime64 without kind: a datetime
    with pytest.raises(ValueError, match="midnight"):
        de.format(pd.Series(pd.to_datetime(["2026-03-14 10:00"])), kind="date")
    empty = de.format(pd.Series([], dtype="datetime64[ns]"))
    assert empty.dtype == object and len(empty) == 0
    assert de.money(pd.Series([], dtype=float)).dtype == object


def test_aware_datetimes_are_refused_with_a_way_out(en):
    aware = pd.Series(pd.to_datetime(["2026-03-14 10:00"]).tz_localize("UTC"))
    with pytest.raises(ValueError, match="tz_localize\\(None\\)"):
        en.format(aware)
    with pytest.raises(ValueError, match="aware"):
        en.format(dt.datetime(2026, 3, 14, tzinfo=dt.timezone.utc))
    assert en.format(aware.dt.tz_convert("Asia/Tokyo").dt.tz_localize(None), "%H:%M")[0] == "19:00"


def test_timedelta_is_a_time(en):
    read = en.read_time("27:45:00", "%H:%M:%S")
    assert read == dt.timedelta(hours=27, minutes=45)
    assert en.format(read, "%H:%M:%S") == "27:45:00"
    assert en.format(np.timedelta64(90, "m"), "%H:%M") == "01:30"
    assert en.format([dt.timedelta(hours=25), None], "%H:%M") == ["25:00", ""]


@pytest.mark.parametrize("call, expected", [
    (lambda l: l.read_dates("14.03.2026", "%d.%m.%Y"), np.datetime64("2026-03-14")),
    (lambda l: l.read_date(None), None),
    (lambda l: l.read_number(None), None),
    (lambda l: l.read_numbers("1.234,5"), 1234.5),
    (lambda l: l.read_date(["14.03.2026"], "%d.%m.%Y").tolist(), [dt.date(2026, 3, 14)]),
    (lambda l: l.money(None), ""),
    (lambda l: l.money(decimal.Decimal("1234.5")), "1.234,50 €"),
    (lambda l: l.money([1234.5, None]), ["1.234,50 €", ""]),
])
def test_reading_and_money_scalars_and_columns(de, call, expected):
    assert call(de) == expected


# Money: the currency's own decimals, as the tool takes them; never a cut amount in silence.
@pytest.mark.parametrize("name, amount, expected", [
    ("ja_JP", 1234.5, "￥1,235"),
    ("en_US", 1234.5, "$1,234.50"),
    ("de_DE", -1234567.891, "-1.234.567,89 €"),
])
def test_money_decimals_from_the_currency(name, amount, expected):
    assert kloc.Locale(name).money(amount) == expected


def test_money_that_does_not_fit_is_an_error(de):
    with pytest.raises(kloc.KlocError, match="^cut to fit") as raised:
        de.money(1e30)
    assert raised.value.status == 1
    assert de.money([1e30, 1.5], errors="coerce") == ["", "1,50 €"]


# Errors in plain words, with the status; input quoted at most 60 bytes, never half a character.
@pytest.mark.parametrize("call, start", [
    (lambda l: l.read_date("kein Datum", "%d.%m.%Y"), "not a date"),
    (lambda l: l.read_number("1,234,567,890,123,456,789,012,345.67"), "not a number"),
    (lambda l: l.read_number(""), "not a number"),
    (lambda l: l.read_money("$"), "not an amount of money"),
    (lambda l: l.read_percent("%"), "not a percentage"),
    (lambda l: kloc.read_week_date("99999W01"), "not a week date"),
    (lambda l: l.item(189), "bad argument"),
    (lambda l: l.item("NO_SUCH_KEY"), "unknown item key"),
])
def test_failures_say_what_failed(en, call, start):
    with pytest.raises(kloc.KlocError) as raised:
        call(en)
    assert str(raised.value).startswith(start)
    assert isinstance(raised.value, ValueError) and isinstance(raised.value.status, int)


def test_quoted_input_is_cut_on_a_character_boundary(en):
    with pytest.raises(kloc.KlocError) as raised:
        en.read_date("a" + "é" * 40)
    message = str(raised.value)
    quoted = message[message.index("'") + 1:message.index("...'")]
    assert quoted == "a" + "é" * 29 and len(quoted.encode()) <= 60
    assert "\ufffd" not in message


@pytest.mark.parametrize("call", [
    lambda l: l.read_date("\udc80"),
    lambda l: l.read_dates(["ok", "\udc80"]),
    lambda l: l.read_dates(np.array(["\udc80"])),
    lambda l: l.read_number("1\udc80"),
    lambda l: l.format(D, "%d\udc80"),
    lambda l: kloc.zone_known("\udc80"),
    lambda l: kloc.Locale("de\udc80"),
])
def test_lone_surrogates_are_kloc_errors(en, call):
    with pytest.raises(kloc.KlocError, match="lone surrogate"):
        call(en)


# Locale names as people write them.
@pytest.mark.parametrize("asked, name", [
    ("de_DE", "de_DE"), ("de-DE", "de_DE"), ("de_DE.UTF-8", "de_DE"), ("de_DE.utf8", "de_DE"),
    ("de_DE@euro", "de_DE"), ("zh_CN", "zh_Hans_CN"), ("en_US@accounting", "en_US@accounting"),
])
def test_locale_names(asked, name):
    assert kloc.Locale(asked).name == name


@pytest.mark.parametrize("asked", ["xx_YY", "de_DE.ISO-8859-1", ""])
def test_unknown_locale_names(asked):
    with pytest.raises(kloc.KlocError, match="unknown locale"):
        kloc.Locale(asked)


@pytest.mark.parametrize("text, exact, expected", [
    ("03/15/2020", True, dt.date(2020, 3, 15)),
    ("03/15/2020 and more", False, dt.date(2020, 3, 15)),
    ("03/15/2020 and more", True, None),
    ("3/15/2020", True, dt.date(2020, 3, 15)),
])
def test_exact_refuses_text_left_over(en, text, exact, expected):
    if expected is None:
        with pytest.raises(kloc.KlocError, match="exact=True") as raised:
            en.read_date(text, exact=exact)
        assert raised.value.status == -3
    else:
        assert en.read_date(text, exact=exact) == expected


def test_exact_in_a_column(en):
    values, statuses = en.read_dates(["03/15/2020", "03/15/2020x"], exact=True, statuses=True)
    assert values[0] == np.datetime64("2020-03-15") and np.isnat(values[1])
    assert statuses.tolist() == [0, -3]


def test_items_by_key_and_zone_basis_as_the_tool(en):
    assert en.item("mon01") == en.item(71) == "January"
    ny = kloc.Locale("en_US", zone="America/New_York")
    instant = dt.datetime(2026, 3, 8, 2, 30)  # local time, in the hour that is skipped
    assert ny.zone_offset(instant) == ny.zone_offset(instant, basis="local")
    assert ny.lookup_zone("America/New_York", dt.datetime(2026, 7, 1))["offset"] == -14400


def test_version_docstrings_and_stubs():
    import pathlib

    assert kloc.__version__.count(".") == 2
    public = [name for name in dir(kloc.Locale) if not name.startswith("_")]
    assert public and all(getattr(kloc.Locale, name).__doc__ for name in public)
    package = pathlib.Path(kloc.__file__).parent
    assert (package / "py.typed").exists() and (package / "__init__.pyi").exists()


def test_a_scalar_call_runs_beside_a_column_call():
    # With a switch interval this long, the GIL changes hands only where a thread gives it
    # up. A column call that kept the GIL, or a scalar call that waited for the column
    # call to end, would keep the scalar call from ending while the column call runs.
    one_thread = kloc.Locale("en_US", threads=1)
    column = np.arange(4_000_000).astype("datetime64[D]")
    previous = sys.getswitchinterval()
    sys.setswitchinterval(1000)
    try:
        long_call = threading.Thread(target=lambda: one_thread.format(column, "%A %d %B %Y"))
        long_call.start()
        time.sleep(0.05)  # ends once the column call gives up the GIL to enter kloc
        done = []
        scalar = threading.Thread(target=lambda: done.append(one_thread.format(D, "%d")))
        scalar.start()
        scalar.join()
        column_running = long_call.is_alive()
    finally:
        sys.setswitchinterval(previous)
    long_call.join()
    if not column_running:
        pytest.skip("the column call ended before the scalar call did")
    assert done == ["14"]
