"""Calculations on several threads at once give the figures each gives alone."""

import threading
import warnings

import pandas

import tervo_dal
from conftest import same

RUNS = [("GMINY_2000", True, dict(cl_grid="EMEP_01", division="Powiaty")),
        ("SIATKA_2010", False, dict(cl_grid="EMEP_50", percentile=5, unit="mol")),
        ("GMINY_2010", True, dict(cl_grid="EMEP_50", national=True))]


def compute(home, name, mark_all, options):
    s = tervo_dal.open_scenario(name, home=home)
    if mark_all:
        s.mark_all()
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", tervo_dal.TervoWarning)
        return s.compute(**options)


def figures(r):
    layers = r.maps()
    return {(k, l): r.map(k, l).value for k, l in zip(layers.kind, layers.layer)}, r.summary()


def on_threads(calls):
    """Runs every call on a thread of its own at once; their results in order."""
    results = [None] * len(calls)
    errors = []

    def work(i):
        try:
            results[i] = calls[i]()
        except Exception as e:  # raised below, on the test's thread
            errors.append(e)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(len(calls))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if errors:
        raise errors[0]
    return results


def test_concurrent_calculations_equal_the_single_ones(bin_dir):
    alone = [figures(compute(bin_dir, *run)) for run in RUNS]
    results = on_threads([lambda run=run: compute(bin_dir, *run) for _ in range(3) for run in RUNS])
    for i, r in enumerate(results):
        maps, summary = alone[i % len(RUNS)]
        got_maps, got_summary = figures(r)
        assert got_maps.keys() == maps.keys()
        assert all(same(got_maps[k], maps[k]) for k in maps)
        assert same(got_summary, summary)


def test_concurrent_sweeps_equal_the_single_one(bin_dir):
    variants = pandas.DataFrame([("a", "ALL", 1, 1, 1), ("b", "PL:1", 0.5, 0.5, 1), ("c", "WOJ:12", 0.7, 0.7, 1)],
                                columns=["variant", "target", "so2", "nox", "nh3"])
    s = tervo_dal.open_scenario("GMINY_2000", home=bin_dir).mark_all()
    one = tervo_dal.sweep(s, variants, jobs=1, cl_grid="EMEP_01")
    for got in on_threads([lambda: tervo_dal.sweep(s, variants, jobs=2, cl_grid="EMEP_01")] * 4):
        assert all(same(got[c], one[c]) for c in one.columns[1:])
