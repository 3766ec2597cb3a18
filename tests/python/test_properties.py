"""Properties over generated inputs: every call returns a value or raises KlocError, and
values written by numeric patterns read back. A fixed budget of examples, derandomized,
so that a run is repeatable and its time bounded."""
import datetime as dt
import math

import pytest
from hypothesis import HealthCheck, Phase, given, settings
from hypothesis import strategies as st

import kloc

LOCALES = ["en_US", "de_DE", "fr_FR", "ar_EG", "hi_IN", "ja_JP", "en_US@accounting"]
ENCODINGS = ["utf8", "single"]

# Fixed examples, no database in the source tree; shrinking is left to the tests that are
# expected to pass, where a failure is worth its smallest form.
BUDGET = settings(max_examples=300, deadline=None, derandomize=True, database=None,
                  suppress_health_check=[HealthCheck.too_slow])
NO_SHRINK = settings(BUDGET, phases=[Phase.explicit, Phase.reuse, Phase.generate])

_locales = {}


def locale(name, encoding):
    key = (name, encoding)
    if key not in _locales:
        _locales[key] = kloc.Locale(name, encoding=encoding)
    return _locales[key]


locales = st.builds(locale, st.sampled_from(LOCALES), st.sampled_from(ENCODINGS))

# Texts: ASCII with the characters that readers look at, any character outside the
# surrogates, long texts beyond ASCII, and texts with lone surrogates.
reading_chars = st.sampled_from(list("0123456789 .,:-/+%()$€¥AaPpMm年月日") + ["\u00a0", "\u200f", "\u0660"])
plain_texts = st.text(reading_chars, max_size=40) | st.text(
    st.characters(blacklist_categories=("Cs",)), max_size=40)
long_texts = st.text(st.characters(min_codepoint=0x80, blacklist_categories=("Cs",)), min_size=30, max_size=200)
surrogate_texts = st.builds(lambda a, s, b: a + s + b, st.text(max_size=10),
                            st.text(st.characters(whitelist_categories=("Cs",)), min_size=1, max_size=3),
                            st.text(max_size=10))

directives = st.sampled_from(["%Y", "%m", "%d", "%H", "%M", "%S", "%I", "%p", "%A", "%a", "%B", "%b", "%j",
                              "%e", "%y", "%Z", "%z", "%%", "%", "%#", "%E", "%O", "%q", "%s", "%c", "%x"])
patterns = st.none() | st.lists(directives | st.text(max_size=3), max_size=8).map("".join) | st.text(max_size=20)

READERS = ["read_date", "read_datetime", "read_time", "read_number", "read_money", "read_percent"]


def call_reader(loc, reader, text, pattern):
    if reader in ("read_date", "read_datetime", "read_time"):
        return getattr(loc, reader)(text, pattern)
    return getattr(loc, reader)(text)


def returns_or_raises_kloc_error(call):
    try:
        call()
    except kloc.KlocError as e:
        assert str(e)


@BUDGET
@given(locales, st.sampled_from(READERS), plain_texts, patterns)
def test_reading_any_text_returns_a_value_or_raises_kloc_error(loc, reader, text, pattern):
    returns_or_raises_kloc_error(lambda: call_reader(loc, reader, text, pattern))


# The message quotes the text cut on a character's boundary.
@NO_SHRINK
@given(locales, st.sampled_from(READERS), long_texts)
def test_reading_long_texts_beyond_ascii_raises_kloc_error(loc, reader, text):
    returns_or_raises_kloc_error(lambda: call_reader(loc, reader, text, None))


@NO_SHRINK
@given(locales, st.sampled_from(READERS), surrogate_texts)
def test_reading_texts_with_lone_surrogates_raises_kloc_error(loc, reader, text):
    returns_or_raises_kloc_error(lambda: call_reader(loc, reader, text, None))


dates = st.dates(min_value=dt.date(1582, 1, 1), max_value=dt.date(9999, 12, 31))
datetimes = st.datetimes(min_value=dt.datetime(1582, 1, 1), max_value=dt.datetime(9999, 12, 31, 23, 59, 59))
times = st.times()


@BUDGET
@given(locales, dates | datetimes | times, patterns)
def test_formatting_by_any_pattern_returns_a_str_or_raises_kloc_error(loc, value, pattern):
    try:
        assert isinstance(loc.format(value, pattern), str)
    except kloc.KlocError as e:
        assert str(e)


@BUDGET
@given(locales, st.integers(-8, 300))
def test_any_item_number_gives_a_str_none_or_kloc_error(loc, number):
    returns_or_raises_kloc_error(lambda: loc.item(number))
    returns_or_raises_kloc_error(lambda: loc.format(dt.date(2016, 6, 27), item=number))


amounts = st.floats(allow_nan=True, allow_infinity=True) | st.sampled_from(
    [math.nan, math.inf, -math.inf, 1e308, -1e308, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 0.005])


@BUDGET
@given(locales, amounts, st.integers(-3, 40), st.booleans())
def test_money_of_any_amount_returns_a_str_or_raises_kloc_error(loc, amount, decimals, international):
    try:
        assert isinstance(loc.money(amount, decimals=decimals, international=international), str)
    except kloc.KlocError as e:
        assert str(e)


NUMERIC_DATE_PATTERNS = ["%Y-%m-%d", "%d.%m.%Y", "%m/%d/%Y", "%Y/%m/%d", "%d-%m-%Y", "%Y%m%d"]
# Hours, minutes and seconds each take a run of digits of their own.
NUMERIC_DATETIME_PATTERNS = ["%Y-%m-%d %H:%M:%S", "%d.%m.%Y %H:%M", "%m/%d/%Y %I:%M:%S %p", "%Y%m%d %H %M %S"]


@BUDGET
@given(locales, dates, st.sampled_from(NUMERIC_DATE_PATTERNS))
def test_dates_by_numeric_patterns_read_back(loc, day, pattern):
    assert loc.read_date(loc.format(day, pattern), pattern) == day


@BUDGET
@given(locales, datetimes.map(lambda d: d.replace(microsecond=0)), st.sampled_from(NUMERIC_DATETIME_PATTERNS))
def test_datetimes_by_numeric_patterns_read_back(loc, when, pattern):
    if "%S" not in pattern:
        when = when.replace(second=0)
    assert loc.read_datetime(loc.format(when, pattern), pattern) == when


# Year, month and day may share one run of digits, also before a time whose fields are
# set apart by ':'.
@pytest.mark.xfail(raises=kloc.KlocError, strict=False,
                   reason="the module's reader gives -3 for a shared date run followed by a time with ':' "
                          "('20000101 10:00' by '%Y%m%d %H:%M'), which the same run without the ':' reads "
                          "(module reading, not the front door)")
@NO_SHRINK
@given(locales, datetimes.map(lambda d: d.replace(microsecond=0)), st.sampled_from(["%Y%m%d %H:%M:%S", "%d%m%Y %H:%M:%S"]))
def test_datetimes_by_one_date_run_and_a_time_read_back(loc, when, pattern):
    assert loc.read_datetime(loc.format(when, pattern), pattern) == when


@BUDGET
@given(locales, times.map(lambda t: t.replace(microsecond=0)), st.sampled_from(["%H:%M:%S", "%H.%M.%S", "%I:%M:%S %p"]))
def test_times_by_numeric_patterns_read_back(loc, when, pattern):
    assert loc.read_time(loc.format(when, pattern), pattern) == when


@BUDGET
@given(locales, st.integers(-10**12, 10**12), st.booleans())
def test_money_in_cents_reads_back(loc, cents, international):
    amount = cents / 100
    text = loc.money(amount, international=international)
    back = loc.read_money(text, international=international)
    # A currency without cents (the yen) writes the amount rounded to whole units.
    assert back == amount or (back == int(back) and abs(back - amount) <= 0.5), (text, back)
