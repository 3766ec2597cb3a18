"""Columns of texts in every form kloc takes and gives (lists, tuples, object arrays,
NumPy str and bytes arrays, Series), on one thread and on eight: the same values, the same
statuses and the same errors as one thread reading a list."""
import datetime as dt

import numpy as np
import pandas as pd
import pytest
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

import kloc

PATTERN = "%d. %B %Y"
# Long enough to be cut into eight parts (a part has at least 4,096 elements).
N = 8 * 4096 + 123


@pytest.fixture(scope="module")
def de1():
    return kloc.Locale("de_DE", threads=1)


@pytest.fixture(scope="module")
def de8():
    return kloc.Locale("de_DE", threads=8)


def column_of_texts(de1):
    """Dates that repeat, with month names beyond ASCII ('März'), texts that do not read,
    empty texts and None."""
    days = np.datetime64("1990-01-01") + (np.arange(N) * 11) % 9000
    texts = de1.format(days, PATTERN)
    texts[7] = "kein Datum"
    texts[N // 2] = ""
    texts[N - 3] = "31. Februar 2020"
    texts[N - 1] = None
    return texts


def forms(texts):
    """The same column in every form a column of texts may take (None: an empty text)."""
    plain = ["" if t is None else t for t in texts]
    return {
        "list": texts,
        "tuple": tuple(texts),
        "object array": np.array(texts, dtype=object),
        "str array": np.array(plain),
        "str array, big-endian": np.array(plain).astype(">U" + str(max(map(len, plain)))),
        "str array, every other": np.repeat(np.array(plain), 2)[::2],
        "bytes array": np.array([t.encode() for t in plain]),
        "Series": pd.Series(texts),
    }


@pytest.mark.parametrize("form", list(forms(["a"])))
def test_every_form_reads_as_a_list_on_one_thread(de1, de8, form):
    texts = column_of_texts(de1)
    expected, expected_statuses = de1.read_dates(texts, PATTERN, statuses=True)
    assert np.isnat(expected[[7, N // 2, N - 3, N - 1]]).all() and (expected_statuses[[7, N - 3]] != 0).all()
    assert expected[3] == np.datetime64(de1.read_date(texts[3], PATTERN))
    column = forms(texts)[form]
    for loc in (de1, de8):
        values, statuses = loc.read_dates(column, PATTERN, statuses=True)
        np.testing.assert_array_equal(np.asarray(values), expected)
        np.testing.assert_array_equal(statuses, expected_statuses)


@pytest.mark.parametrize("form", ["list", "str array", "bytes array", "object array"])
def test_numbers_in_every_form_read_alike_on_eight_threads(form):
    one, eight = kloc.Locale("de_DE", threads=1), kloc.Locale("de_DE", threads=8)
    amounts = ((np.arange(N) * 7919) % 50_000) * 0.25 - 3_000
    texts = one.money(amounts)
    texts[5], texts[N - 2] = "kein Betrag", "1.234,5 €"
    expected, expected_statuses = one.read_numbers(texts, kind="money", statuses=True)
    assert expected[1] == amounts[1] and np.isnan(expected[5]) and expected[N - 2] == 1234.5
    column = forms(texts)[form]
    for loc in (one, eight):
        values, statuses = loc.read_numbers(column, kind="money", statuses=True)
        np.testing.assert_array_equal(values, expected)
        np.testing.assert_array_equal(statuses, expected_statuses)


class Text(str):
    """A str of a subclass: its characters are not where an exact str keeps them."""


@pytest.mark.parametrize("loc", ["de1", "de8"])
def test_texts_beyond_ascii_and_str_subclasses_read_as_scalars(loc, request):
    loc = request.getfixturevalue(loc)
    scalars = ["14. März 2026", Text("15. März 2026"), "\u00a016. März 2026", "14.\u00a0März 2026", "1. Mai 2026"]
    texts = (scalars * (N // len(scalars) + 1))[:N]
    values = loc.read_dates(texts, PATTERN)
    for i, text in enumerate(scalars):
        try:
            one = np.datetime64(loc.read_date(text, PATTERN))
        except kloc.KlocError:
            one = np.datetime64("NaT")
        np.testing.assert_array_equal(values[i::len(scalars)], one)


SURROGATE = "14. M\udc80rz 2026"


@pytest.mark.parametrize("threads", [1, 8])
@pytest.mark.parametrize("form", ["list", "object array", "str array"])
def test_the_first_lone_surrogate_is_named(threads, form):
    loc = kloc.Locale("de_DE", threads=threads)
    texts = ["14. März 2026"] * N
    texts[N - 10] = SURROGATE  # in the last part
    texts[N - 5] = SURROGATE
    texts[N // 3] = SURROGATE  # the first, in an earlier part
    column = np.array(texts, dtype=object if form == "object array" else str) if form != "list" else texts
    with pytest.raises(kloc.KlocError, match=f"element {N // 3} of the column is not valid text") as raised:
        loc.read_dates(column, PATTERN)
    assert raised.value.status == -2147483648
    with pytest.raises(kloc.KlocError, match=f"element {N // 3} "):
        loc.read_numbers(column)


@pytest.mark.parametrize("threads", [1, 8])
@pytest.mark.parametrize("bad, name", [(5, "int"), (b"14. Mai 2026", "bytes"), (float("nan"), "float"),
                                       (dt.date(2026, 3, 14), "datetime.date")])
def test_the_first_element_that_is_no_str_is_named(threads, bad, name):
    loc = kloc.Locale("de_DE", threads=threads)
    texts = ["14. Mai 2026"] * N
    texts[N // 4] = "14. März 2026"  # not ASCII: read on the calling thread, before the error
    texts[N // 2] = bad
    texts[N - 1] = 7
    for column in (texts, np.array(texts, dtype=object)):
        with pytest.raises(TypeError, match=f"element {N // 2} of the column is a {name}, not a str"):
            loc.read_dates(column, PATTERN)


@pytest.mark.parametrize("out, dtype", [("array", "U"), ("bytes", "S")])
@pytest.mark.parametrize("pattern", ["%d.%m.%Y", "%A %d %B %Y", "%Y年%m月%d日"])
def test_arrays_of_str_and_bytes_hold_the_list_element_by_element(de1, de8, out, dtype, pattern):
    days = np.datetime64("1990-01-01") + (np.arange(N) * 11) % 9000
    days[[0, 100, N - 1]] = np.datetime64("NaT")
    expected = de1.format(days, pattern)
    as_wanted = (lambda t: t) if out == "array" else (lambda t: t.encode())
    for loc in (de1, de8):
        texts = loc.format(days, pattern, out=out)
        assert texts.dtype.kind == dtype and texts.shape == (N,)
        assert texts.dtype.itemsize == max(len(as_wanted(t)) for t in expected) * (4 if dtype == "U" else 1)
        assert texts.tolist() == [as_wanted(t) for t in expected]
    assert expected[0] == "" and expected[1] != ""


@pytest.mark.parametrize("threads", [1, 8])
def test_datetimes_money_and_times_to_bytes(threads):
    loc = kloc.Locale("fr_FR", threads=threads)
    stamps = np.datetime64("2026-03-14T01:02:03", "us") + np.arange(N) * np.timedelta64(3_599_999_999, "us")
    assert loc.format(stamps, "%d %B %Y %H:%M:%S", out="bytes").tolist() == \
        [t.encode() for t in loc.format(stamps, "%d %B %Y %H:%M:%S")]
    amounts = np.arange(N) * 12.5 - 1000
    amounts[3] = np.nan
    money = loc.money(amounts, out="bytes")
    assert money.dtype.kind == "S" and money.tolist() == [t.encode() for t in loc.money(amounts)] and money[3] == b""
    times = [dt.time(1, 2, 3), None, dt.timedelta(hours=25)]
    assert loc.format(times, "%H:%M", out="bytes").tolist() == [b"01:02", b"", b"25:00"]


@pytest.mark.parametrize("out, dtype", [("list", None), ("array", "<U1"), ("bytes", "S1")])
def test_empty_columns(de8, out, dtype):
    empty_days = np.array([], dtype="datetime64[D]")
    texts = de8.format(empty_days, PATTERN, out=out)
    assert len(texts) == 0 and (dtype is None or texts.dtype == np.dtype(dtype))
    assert len(de8.money(np.array([]), out=out)) == 0
    for column in ([], np.array([], dtype=str), np.array([], dtype=bytes), np.array([], dtype=object)):
        values, statuses = de8.read_dates(column, PATTERN, statuses=True)
        assert values.dtype == np.dtype("datetime64[D]") and len(values) == 0 and len(statuses) == 0
        assert len(de8.read_numbers(column)) == 0


def test_out_is_checked(de1):
    with pytest.raises(ValueError, match="out"):
        de1.format(np.array(["2026-03-14"], dtype="datetime64[D]"), out="str")
    with pytest.raises(ValueError, match="out"):
        de1.money([1.0], out="bytes_array")


def test_a_column_is_not_read_from_the_input_after_the_call_returns(de8):
    # The texts are copied before the GIL is released: the call sees the column as it was
    # when called, and changing it afterwards changes nothing already read.
    texts = de8.format(np.datetime64("2000-01-01") + np.arange(N) % 400, PATTERN)
    values = de8.read_dates(texts, PATTERN)
    texts[:] = ["kein Datum"] * N
    np.testing.assert_array_equal(values, np.datetime64("2000-01-01") + np.arange(N) % 400)


# Texts drawn from what dates are made of, a character beyond ASCII now and then.
date_pieces = st.sampled_from(list("0123456789 .-/") + ["März", "Mai", "Januar", "\u00a0", "ä", "\u0660"])
texts = st.lists(st.one_of(st.none(), st.lists(date_pieces, max_size=8).map(lambda s: "".join(s) + "2026")),
                 min_size=1, max_size=30)


@settings(max_examples=60, deadline=None, derandomize=True, database=None,
          suppress_health_check=[HealthCheck.too_slow])
@given(texts)
def test_generated_columns_read_alike_in_every_form_and_on_eight_threads(de1, de8, sample):
    column = (sample * (N // len(sample) + 1))[:N]  # long enough for eight parts
    expected, expected_statuses = de1.read_dates(column, "%d.%m.%Y", statuses=True)
    numbers, number_statuses = de1.read_numbers(column, statuses=True)
    for form in ("list", "object array", "str array", "bytes array"):
        given_form = forms(column)[form]
        for loc in (de1, de8):
            values, statuses = loc.read_dates(given_form, "%d.%m.%Y", statuses=True)
            np.testing.assert_array_equal(values, expected)
            np.testing.assert_array_equal(statuses, expected_statuses)
            values, statuses = loc.read_numbers(given_form, statuses=True)
            np.testing.assert_array_equal(values, numbers)
            np.testing.assert_array_equal(statuses, number_statuses)


def day_columns():
    """Columns of days that a locale writes day by day or through their distinct days: few
    days repeating, days that span more than the column is long, NaT among them or alone,
    days the host cannot write (repeating), and days as far apart as int64 allows."""
    rng = np.random.default_rng(5)
    few = np.datetime64("1990-01-01") + rng.integers(0, 300, N)
    many = np.datetime64("1700-01-01") + rng.permutation(N * 5)[:N]
    with_nat = few.copy()
    with_nat[::97] = np.datetime64("NaT")
    unwritable = few.copy()
    unwritable[::5] = np.datetime64("25000-01-01")
    extremes = np.array([np.iinfo(np.int64).min + 1, np.iinfo(np.int64).max] * (N // 2) + [0], dtype="M8[D]")
    return {"few days": few, "many days": many, "with NaT": with_nat, "only NaT": np.full(N, np.datetime64("NaT"), "M8[D]"),
            "unwritable": unwritable, "extremes": extremes, "one day": np.full(N, np.datetime64("2026-03-14"))}


@pytest.mark.parametrize("name", list(day_columns()))
def test_day_columns_are_written_as_each_day_alone(name):
    days = day_columns()[name]
    loc1, loc8 = kloc.Locale("de_DE", threads=1), kloc.Locale("de_DE", threads=8)
    one_by_one = {}
    for d in set(days.view(np.int64).tolist()):
        day = np.array([d], dtype="M8[D]")
        one_by_one[d] = (loc1.format(day, "%A %d %B %Y", errors="coerce")[0],
                         int(loc1._locale.format_counts(day.view(np.int64), False, "%A %d %B %Y", None, "list")[1][0]))
    expected = [one_by_one[d][0] for d in days.view(np.int64).tolist()]
    expected_statuses = [one_by_one[d][1] for d in days.view(np.int64).tolist()]
    for loc in (loc1, loc8):
        for out, as_wanted in (("list", str), ("array", str), ("bytes", str.encode)):
            texts, statuses = loc._locale.format_counts(days.view(np.int64), False, "%A %d %B %Y", None, out)
            assert list(texts) == [as_wanted(t) for t in expected], (out, loc.threads)
            assert statuses.tolist() == expected_statuses
    if name == "unwritable":
        assert expected[0] == "" and expected_statuses[0] != 0 and expected[1] != ""
        with pytest.raises(kloc.KlocError, match="element 0 could not be written"):
            loc8.format(days, "%A %d %B %Y", out="array")
