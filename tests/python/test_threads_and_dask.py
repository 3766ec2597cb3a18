"""Column calls over threads, Locale pickling, and kloc.dask on a local cluster of worker
processes: every way gives what one thread in one process gives."""
import logging
import pickle

import numpy as np
import pandas as pd
import pytest

import kloc

# A million days over two centuries, repeating as real columns do, with NaT among them.
DAYS = np.datetime64("1900-01-01") + (np.arange(1_000_000) * 7) % 73_000
DAYS_WITH_NAT = DAYS.copy()
DAYS_WITH_NAT[::99_991] = np.datetime64("NaT")


@pytest.mark.parametrize("name, zone, pattern", [("en_US", None, "%A %d %B %Y"),
                                                 ("de_DE", "Europe/Berlin", "%d. %B %Y %Z"),
                                                 ("ja_JP", "Asia/Tokyo", "%Y年%m月%d日")])
def test_eight_threads_give_what_one_gives(name, zone, pattern):
    one = kloc.Locale(name, zone=zone, threads=1)
    eight = kloc.Locale(name, zone=zone, threads=8)
    column = DAYS_WITH_NAT[:200_003]
    texts = one.format(column, pattern)
    assert eight.format(column, pattern) == texts
    assert texts[0] == one.format(column[0].astype(object), pattern) and texts[99_991] == ""
    texts[5] = "no date"
    values_one, statuses_one = one.read_dates(texts, pattern, statuses=True)
    values_eight, statuses_eight = eight.read_dates(texts, pattern, statuses=True)
    np.testing.assert_array_equal(values_eight, values_one)
    np.testing.assert_array_equal(statuses_eight, statuses_one)
    assert np.isnat(values_one[5]) and statuses_one[5] != 0 and values_one[6] == column[6]
    stamps = column.astype("datetime64[us]") + np.timedelta64(3_723, "s")
    # The array of str is filled on the locale's threads too.
    assert eight.format(stamps, "%Y-%m-%d %H:%M:%S", out="array").tolist() == one.format(stamps, "%Y-%m-%d %H:%M:%S")


@pytest.mark.parametrize("threads, error", [(0, ValueError), (257, ValueError), ("2", TypeError),
                                            (True, TypeError), (2.0, TypeError)])
def test_threads_is_a_count(threads, error):
    with pytest.raises(error, match="threads"):
        kloc.Locale("en_US", threads=threads)


@pytest.mark.parametrize("arguments", [{}, {"name": "de_DE", "zone": "Europe/Berlin", "threads": 2},
                                       {"name": "zh_CN", "encoding": "single"}])
def test_a_locale_pickles_as_its_arguments(arguments):
    loc = kloc.Locale(**arguments)
    copy = pickle.loads(pickle.dumps(loc))
    assert (copy.name, copy.zone, copy.encoding, copy.threads) == (loc.name, loc.zone, loc.encoding, loc.threads)
    assert repr(copy) == repr(loc)
    at = pd.Timestamp("2026-07-01 12:00").to_pydatetime()
    assert copy.format(at, "%c %Z") == loc.format(at, "%c %Z")
    assert copy.zone_name() == loc.zone_name()


def test_a_locale_of_a_given_module_pickles_with_its_path():
    module = kloc.open_module()
    loc = kloc.Locale("fr_FR", module=module)
    copy = pickle.loads(pickle.dumps(loc))
    assert copy._module.path == module.path and copy.format(DAYS[0].astype(object)) == loc.format(DAYS[0].astype(object))


def test_dask_local_cluster_formats_and_reads_as_one_process():
    dd = pytest.importorskip("dask.dataframe", reason="dask is not installed")
    distributed = pytest.importorskip("distributed", reason="dask's distributed is not installed")
    import kloc.dask

    de = kloc.Locale("de_DE", zone="Europe/Berlin")
    days = pd.Series(DAYS_WITH_NAT.astype("datetime64[ns]"), name="day")
    expected_texts = de.format(days, "%d. %B %Y")
    expected_days = de.read_dates(expected_texts, "%d. %B %Y")
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None,
                                  silence_logs=logging.ERROR) as cluster, distributed.Client(cluster) as client:
        column = dd.from_pandas(days, npartitions=8)
        texts = kloc.dask.format(column, de, "%d. %B %Y")
        read = kloc.dask.read_dates(texts, de, "%d. %B %Y")
        # The same through map_partitions with meta, as the module's documentation shows.
        by_hand = column.map_partitions(de.format, "%d. %B %Y", meta=("day", "object"))
        got_texts, got_days, got_by_hand = client.compute([texts, read, by_hand], sync=True)
        assert len(client.scheduler_info()["workers"]) == 2
    assert texts.npartitions == 8 and len(got_texts) == 1_000_000
    pd.testing.assert_series_equal(got_texts, expected_texts)
    pd.testing.assert_series_equal(got_by_hand, expected_texts)
    pd.testing.assert_series_equal(got_days, expected_days)
    assert got_texts.iloc[1] == "08. Januar 1900" and got_texts.iloc[99_991] == "" and pd.isna(got_days.iloc[99_991])


def test_money_and_number_columns_on_eight_threads_as_on_one():
    amounts = ((np.arange(100_003) * 7919) % 5000) * 0.25 - 300
    amounts[::9973] = np.nan
    one, eight = kloc.Locale("de_DE", threads=1), kloc.Locale("de_DE", threads=8)
    texts = one.money(amounts)
    assert eight.money(amounts) == texts and texts[0] == ""
    texts[3] = "kein Betrag"
    values_one, statuses_one = one.read_numbers(texts, kind="money", statuses=True)
    values_eight, statuses_eight = eight.read_numbers(texts, kind="money", statuses=True)
    np.testing.assert_array_equal(values_eight, values_one)
    np.testing.assert_array_equal(statuses_eight, statuses_one)
    assert values_one[1] == amounts[1] and statuses_one[3] != 0
