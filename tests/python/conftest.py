import pytest

import kloc


@pytest.fixture(scope="module")
def de():
    return kloc.Locale("de_DE")


@pytest.fixture(scope="module")
def en():
    return kloc.Locale()
