"""The cross-door table (tests/api/cross_door_cases.tsv) through the kloc tool and the
Python package: both give the table's answer. tests/api/cross_door_test.cpp runs the same
table through the C++ API, so that the three doors give one answer."""
import datetime as dt
import os
import pathlib
import subprocess

import pytest

import kloc

TABLE = pathlib.Path(__file__).resolve().parent.parent / "api" / "cross_door_cases.tsv"
TOOL = os.environ.get("KLOC_TOOL", "")


def _rows():
    for line in TABLE.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            yield pytest.param(*line.split("\t"), id=line.split("\t")[0] + ":" + line.split("\t")[2][:20])


def _input(text):
    return "" if text == "(empty)" else text


def _number(value):
    return str(int(value)) if float(value).is_integer() else repr(value)


def _python(call, locale, text, argument):
    pattern = None if argument == "-" else argument
    if call == "read_week":
        return kloc.read_week_date(text).isoformat()
    loc = kloc.Locale(locale)
    if call == "format_date":
        return loc.format(None if text == "." else dt.date.fromisoformat(text), pattern)
    if call == "format_datetime":
        return loc.format(dt.datetime.fromisoformat(text), pattern)
    if call == "read_date":
        return loc.read_date(text, pattern).isoformat()
    if call == "money":
        return loc.money(None if text == "." else float(text))
    if call in ("read_number", "read_money", "read_percent"):
        return _number(getattr(loc, call)(_input(text)))
    if call == "item":
        return loc.item(int(text) if text.lstrip("-").isdigit() else text)
    raise AssertionError(f"no such call {call}")


TOOL_COMMANDS = {
    "format_date": ["format", "date"], "format_datetime": ["format", "datetime"], "read_date": ["read", "date"],
    "money": ["money"], "read_number": ["read-number"], "read_money": ["read-money"],
    "read_percent": ["read-percent"], "read_week": ["read-week"], "item": ["item"],
}


def _tool_answer(call, stdout):
    line = stdout.split("\n")[0]
    if call == "read_date":
        return line.split(" ")[1]
    if call == "read_week":
        return line.split(" ")[0]
    if call == "item":
        return line[line.index('"') + 1:line.rindex('"')]
    return line


@pytest.mark.parametrize("call, locale, text, argument, expected", list(_rows()))
def test_python_gives_the_tables_answer(call, locale, text, argument, expected):
    if expected.startswith("!"):
        with pytest.raises(kloc.KlocError) as raised:
            _python(call, locale, _input(text), argument)
        if len(expected) > 1:
            assert raised.value.status == int(expected[1:])
    else:
        assert _python(call, locale, _input(text), argument) == expected


@pytest.mark.skipif(not TOOL, reason="KLOC_TOOL names the kloc tool (ctest sets it)")
@pytest.mark.parametrize("call, locale, text, argument, expected", list(_rows()))
def test_the_tool_gives_the_tables_answer(call, locale, text, argument, expected):
    words = [TOOL, *TOOL_COMMANDS[call], "--locale", locale, "--", _input(text)]
    if argument != "-":
        words.append(argument)
    done = subprocess.run(words, capture_output=True, text=True, encoding="utf-8", env={**os.environ, "TZ": "UTC"})
    if expected.startswith("!"):
        assert done.returncode != 0 and done.stderr.startswith("kloc: ")
    else:
        assert done.returncode == 0, done.stderr
        assert _tool_answer(call, done.stdout) == expected
