"""Columns: the vectorised calls give what the calls on one value give."""
import datetime as dt
import threading

import numpy as np
import pandas as pd
import pytest

import kloc

DAYS = np.arange(np.datetime64("1990-01-01"), np.datetime64("2030-01-01"), np.timedelta64(37, "D"))


def as_date(day):
    return day.astype("datetime64[D]").astype(object)


@pytest.mark.parametrize("name", ["en_US", "de_DE", "ja_JP", "fr_FR"])
@pytest.mark.parametrize("pattern, item", [("%A %d %B %Y", None), ("%d.%m.%Y", None), (None, 32), (None, None)])
def test_format_column_equals_scalar(name, pattern, item):
    loc = kloc.Locale(name)
    texts = loc.format(DAYS, pattern, item=item)
    assert texts == [loc.format(as_date(d), pattern, item=item) for d in DAYS]
    array = loc.format(DAYS, pattern, item=item, out="array")
    assert array.dtype.kind == "U" and list(array) == texts


@pytest.mark.parametrize("name", ["en_US", "de_DE", "sv_SE"])
def test_read_column_equals_scalar_and_round_trips(name):
    loc = kloc.Locale(name)
    texts = loc.format(DAYS, "%d %B %Y")
    values = loc.read_dates(texts, "%d %B %Y")
    assert values.dtype == np.dtype("datetime64[D]")
    np.testing.assert_array_equal(values, DAYS)
    assert [loc.read_date(t, "%d %B %Y") for t in texts[:20]] == [as_date(d) for d in DAYS[:20]]
    # The same texts as a NumPy array of str and as a Series.
    np.testing.assert_array_equal(loc.read_dates(np.array(texts), "%d %B %Y"), DAYS)
    series = loc.read_dates(pd.Series(texts, index=range(10, 10 + len(texts))), "%d %B %Y")
    assert isinstance(series, pd.Series) and series.index[0] == 10
    np.testing.assert_array_equal(series.to_numpy(), DAYS)


@pytest.mark.parametrize("out", ["list", "array"])
def test_repeated_values_equal_scalar(de, out):
    days = np.concatenate([DAYS[:50]] * 40 + [np.array(["NaT"] * 5, dtype="datetime64[D]")])
    texts = de.format(days, "%A %d %B %Y", out=out)
    assert list(texts) == [de.format(as_date(d), "%A %d %B %Y") if not np.isnat(d) else "" for d in days]
    mixed = list(texts) + ["kein Datum"] * 10
    values, statuses = de.read_dates(mixed, "%A %d %B %Y", statuses=True)
    np.testing.assert_array_equal(values[:len(days)], days)
    assert (statuses[len(days) - 5:] != 0).all() and (statuses[:len(days) - 5] == 0).all()


def test_texts_that_do_not_read_give_nat_and_statuses(de):
    values, statuses = de.read_dates(["14.03.2026", "bogus", None, ""], "%d.%m.%Y", statuses=True)
    assert values[0] == np.datetime64("2026-03-14")
    assert np.isnat(values[1:]).all()
    assert statuses[0] == 0 and (statuses[1:] != 0).all()
    with pytest.raises(TypeError):
        de.read_dates(["14.03.2026", 5], "%d.%m.%Y")


def test_datetime_columns(de):
    moments = np.array(["2026-03-14T01:02:03", "1960-01-01T00:00:00", "NaT"], dtype="datetime64[s]")
    texts = de.format(moments, "%d.%m.%Y %H:%M:%S")
    assert texts == ["14.03.2026 01:02:03", "01.01.1960 00:00:00", ""]
    back = de.read_datetimes(texts, "%d.%m.%Y %H:%M:%S")
    np.testing.assert_array_equal(back, moments.astype("datetime64[us]"))
    series = pd.Series(pd.to_datetime(["2026-03-14 10:00", "2026-12-24 18:30"]))
    assert list(de.format(series, "%d.%m.%Y %H:%M")) == ["14.03.2026 10:00", "24.12.2026 18:30"]
    listed = [dt.datetime(2026, 3, 14, 1, 2, 3), dt.datetime(1999, 12, 31, 23, 59, 59)]
    assert de.format(listed, "%Y-%m-%d %H:%M:%S") == [de.format(v, "%Y-%m-%d %H:%M:%S") for v in listed]


def test_format_errors_raise_or_coerce(en):
    far = np.array(["2026-03-14", "25000-01-01"], dtype="datetime64[D]")
    with pytest.raises(kloc.KlocError, match="element 1"):
        en.format(far, "%Y")
    assert en.format(far, "%Y", errors="coerce") == ["2026", ""]
    with pytest.raises(TypeError):
        en.format(np.array([1.5, 2.5]), "%Y")


@pytest.mark.parametrize("name", ["en_US", "de_DE", "fr_FR"])
def test_money_and_number_columns(name):
    loc = kloc.Locale(name)
    amounts = np.array([1234.5, -0.25, 1e6, 0.0])
    texts = loc.money(amounts)
    assert texts == [loc.money(float(a)) for a in amounts]
    np.testing.assert_array_equal(loc.read_numbers(texts, kind="money"), amounts)
    values, statuses = loc.read_numbers(["abc"], statuses=True)
    assert np.isnan(values[0]) and statuses[0] != 0


def test_columns_from_threads(de):
    expected = de.format(DAYS, "%A %d %B %Y")
    results = []

    def work():
        results.append(de.format(DAYS, "%A %d %B %Y") == expected and
                       (de.read_dates(expected, "%A %d %B %Y") == DAYS).all())

    threads = [threading.Thread(target=work) for _ in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert results == [True] * 4


def test_dates_as_other_programs_write_them_read_or_give_nat():
    # The locale's digits and bidi marks; a Buddhist year is NaT, not a Gregorian date.
    ar = kloc.Locale("ar_EG")
    assert ar.read_dates(["\u0662\u0669\u200f/\u0662\u200f/\u0662\u0660\u0662\u0664"], item=29)[0] == \
        np.datetime64("2024-02-29")
    th = kloc.Locale("th")
    values, statuses = th.read_dates(["31/12/1999", "31/12/42"], item=29, statuses=True)
    assert values[0] == np.datetime64("1999-12-31")
    assert np.isnat(values[1]) and statuses[1] < 0
    with pytest.raises(kloc.KlocError, match="own calendar"):
        th.read_date("31/12/42", item=29)
