"""One value at a time: formatting, reading, round trips, money, numbers, errors."""
import datetime as dt
import decimal

import pytest

import kloc

DATES = [dt.date(2026, 3, 14), dt.date(1999, 12, 31), dt.date(2024, 2, 29), dt.date(1600, 1, 1)]


def test_the_issue_example():
    import numpy as np

    de = kloc.Locale("de_DE", encoding="utf8")
    assert de.format(dt.date(2026, 3, 14), "%A %d %B %Y") == "Samstag 14 März 2026"
    assert de.read_date("14 März 2026", "%d %B %Y") == dt.date(2026, 3, 14)
    assert de.format(np.array(["2026-03-14", "2026-12-24"], dtype="datetime64[D]"), "%d.%m.%Y") == [
        "14.03.2026", "24.12.2026"]
    assert de.money(1234.5) == "1.234,50 €"


@pytest.mark.parametrize("name, pattern, expected", [
    ("en_US", "%A %d %B %Y", "Saturday 14 March 2026"),
    ("fr_FR", "%A %d %B %Y", "samedi 14 mars 2026"),
    ("de_DE", "%d.%m.%Y", "14.03.2026"),
    ("ja_JP", "%Y/%m/%d", "2026/03/14"),
])
def test_format_date_by_pattern(name, pattern, expected):
    assert kloc.Locale(name).format(dt.date(2026, 3, 14), pattern) == expected


def test_format_by_item_and_defaults(de, en):
    assert en.format(dt.date(2016, 6, 27), item=32) == "Monday, June 27, 2016"
    assert de.format(dt.date(2016, 6, 27), item=32) == "Montag, 27. Juni 2016"
    assert de.format(dt.datetime(2016, 6, 27, 13, 45, 10)) == "27.06.2016, 13:45:10"
    assert en.format(dt.time(13, 5, 9), "%H:%M:%S") == "13:05:09"


@pytest.mark.parametrize("name", ["en_US", "de_DE", "fr_FR", "sv_SE", "es_ES"])
@pytest.mark.parametrize("pattern", ["%d %B %Y", "%Y-%m-%d", "%d.%m.%Y", None])
def test_dates_round_trip(name, pattern):
    loc = kloc.Locale(name)
    for day in DATES:
        assert loc.read_date(loc.format(day, pattern), pattern) == day


@pytest.mark.parametrize("name", ["en_US", "de_DE", "ja_JP"])
def test_datetimes_and_times_round_trip(name):
    loc = kloc.Locale(name)
    moment = dt.datetime(2024, 2, 29, 23, 59, 58)
    assert loc.read_datetime(loc.format(moment, "%Y-%m-%d %H:%M:%S"), "%Y-%m-%d %H:%M:%S") == moment
    assert loc.read_datetime(loc.format(moment)) == moment
    assert loc.read_time(loc.format(dt.time(7, 8, 9), "%H:%M:%S"), "%H:%M:%S") == dt.time(7, 8, 9)


@pytest.mark.parametrize("name, amount, text", [
    ("en_US", 1234.5, "$1,234.50"),
    ("en_US", -1234.5, "-$1,234.50"),
    ("de_DE", 1234.5, "1.234,50 €"),
    ("de_DE", -0.25, "-0,25 €"),
])
def test_money_round_trip(name, amount, text):
    loc = kloc.Locale(name)
    assert loc.money(amount) == text
    assert loc.read_money(text) == amount
    assert loc.money(decimal.Decimal(str(amount))) == text


def test_numbers_and_percentages(de, en):
    assert de.read_number("1.234,5") == 1234.5
    assert en.read_number("1,234.5", decimal=True) == decimal.Decimal("1234.5")
    assert en.read_percent("12.5%") == 0.125
    assert de.money(1234.5, decimals=0) == "1.235 €"


@pytest.mark.parametrize("call", [
    lambda loc: loc.read_date("14 Foo 2026", "%d %B %Y"),
    lambda loc: loc.read_date("nonsense", "%d.%m.%Y"),
    lambda loc: loc.read_number("twelve"),
    lambda loc: loc.format(dt.date(2026, 3, 14), ""),
    lambda loc: loc.format(dt.date(2026, 3, 14), item=500),
    lambda loc: loc.money(1.0, decimals=40),
])
def test_failures_raise_kloc_error_with_status(de, call):
    with pytest.raises(kloc.KlocError) as info:
        call(de)
    assert isinstance(info.value, ValueError)
    assert info.value.status != 0


@pytest.mark.parametrize("call, error", [
    (lambda: kloc.Locale("xx_NOWHERE_42"), kloc.KlocError),
    (lambda: kloc.Locale("de_DE", zone="Nowhere/Zone"), kloc.KlocError),
    (lambda: kloc.Locale("de_DE", encoding="latin9"), ValueError),
    (lambda: kloc.Locale().format("2026-03-14", "%Y"), TypeError),
    (lambda: kloc.Locale().format(dt.date(2026, 3, 14), "%Y", item=32), ValueError),
    (lambda: kloc.Locale().format(dt.datetime(2026, 3, 14, tzinfo=dt.timezone.utc), "%Y"), ValueError),
])
def test_bad_arguments(call, error):
    with pytest.raises(error):
        call()


def test_weeks_and_zones():
    assert kloc.week_date(dt.date(2016, 1, 3)) == "2015-W53-07"
    assert kloc.week_number(dt.date(2016, 1, 3)) == 53
    assert kloc.read_week_date("2015-W53-07") == dt.date(2016, 1, 3)
    assert kloc.zone_known("Europe/Paris") and not kloc.zone_known("Europe/Nowhere")
    assert kloc.utc_offset_text(19800) == "+05:30"
    ny = kloc.Locale("en_US", zone="America/New_York")
    assert ny.zone_name() == "America/New_York"
    assert ny.zone_offset(dt.datetime(2026, 1, 15, 12)) == -5 * 3600
    assert ny.zone_offset(dt.datetime(2026, 7, 15, 12)) == -4 * 3600
    paris = ny.lookup_zone("Europe/Paris", dt.datetime(2026, 7, 15, 12))
    assert paris["offset"] == 7200 and paris["daylight"]
    assert kloc.Locale("en_US").zone_name() == ""


def test_items_and_module(en):
    assert en.item(6) == "MDY"
    module = kloc.open_module()
    assert module.version
    with pytest.raises(kloc.KlocError):
        kloc.open_module("/nonexistent/zubxkloc.so")


@pytest.mark.parametrize("name,item", [("de_DE", 31), ("de_DE", 32), ("pt_BR", 31), ("fr_FR", 32)])
def test_pattern_items_read_what_they_write(name, item):
    loc = kloc.Locale(name)
    for day in DATES[:3]:
        text = loc.format(day, item=item)
        assert loc.read_date(text, item=item) == day, text


@pytest.mark.parametrize("name,text,value", [
    ("sv_SE", "\u22121\u00a0234,5", -1234.5),
    ("fr_FR", "1\u202f234,5", 1234.5),
    ("ar_EG", "\u0661\u066c\u0662\u0663\u0664\u066b\u0665", 1234.5),
])
def test_numbers_as_the_locale_writes_them(name, text, value):
    assert kloc.Locale(name).read_number(text) == value
