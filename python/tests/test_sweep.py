"""sweep() gives the figures of tervo-dal-batch --sweep, also spread over
worker processes, each opening its own scenario."""

import multiprocessing
from concurrent.futures import ProcessPoolExecutor

import numpy
import pandas
import pytest

import tervo_dal
from conftest import read_values, same

VARIANTS = pandas.DataFrame(
    [("base", "ALL", 1, 1, 1),
     ("belchatow-50", "PL:1", 0.5, 0.5, 1),
     ("slaskie-30-niemcy-10", "WOJ:12", 0.7, 0.7, 1),
     ("slaskie-30-niemcy-10", "EU:2", 0.9, 0.9, 0.9),
     ("gmina-5", "GMINA:5", 0, 0, 0),
     ("everything-80", "ALL", 0.8, 0.8, 0.8)],
    columns=["variant", "target", "so2", "nox", "nh3"])
GRID_VARIANTS = VARIANTS[~VARIANTS.target.str.startswith(("WOJ", "GMINA"))]

# (scenario, batch options, sweep options, variants)
CASES = {
    "municipal-1km": ("GMINY_2000", ["--all-municipalities", "--cl-grid", "EMEP_01"], dict(cl_grid="EMEP_01"),
                      VARIANTS),
    "grid-50km-p5-national": ("SIATKA_2010", ["--cl-grid", "EMEP_50", "--percentile", "5", "--national"],
                              dict(cl_grid="EMEP_50", percentile=5, national=True), GRID_VARIANTS),
}


def scenario(name, home):
    s = tervo_dal.open_scenario(name, home=home)
    return s.mark_all() if s.is_municipal else s


def batch_sweep(batch, tmp_path, name, args, variants):
    csv = tmp_path / "variants.csv"
    variants.to_csv(csv, index=False)
    return csv, read_values(batch("--scenario", name, *args, "--sweep", str(csv), "--jobs", "2") / "sweep.csv")


def equal_frames(got, expected):
    assert list(got.columns) == list(expected.columns)
    assert list(got.variant) == list(expected.variant)
    for c in got.columns[1:]:
        assert same(got[c], expected[c]), c


@pytest.mark.parametrize("case", CASES)
def test_sweep_equals_the_batch_sweep(bin_dir, batch, tmp_path, case):
    name, args, options, variants = CASES[case]
    csv, expected = batch_sweep(batch, tmp_path, name, args, variants)
    s = scenario(name, bin_dir)
    for jobs in (1, 3):
        equal_frames(tervo_dal.sweep(s, variants, jobs=jobs, **options), expected)
    equal_frames(tervo_dal.sweep(s, csv, **options), expected)


def test_a_scenario_by_name_starts_from_its_state_as_opened(bin_dir, batch, tmp_path):
    csv, expected = batch_sweep(batch, tmp_path, "GMINY_2000", ["--cl-grid", "EMEP_01"], VARIANTS)
    equal_frames(tervo_dal.sweep("GMINY_2000", VARIANTS, cl_grid="EMEP_01", home=bin_dir), expected)


def test_edits_of_the_scenario_are_the_base_of_its_variants(bin_dir):
    # A grid scenario's scaling is in its emission maps, so the base carries it.
    s = tervo_dal.open_scenario("SIATKA_2010", home=bin_dir).scale("PL:1", 0.5, 0.5, 1)
    edited = tervo_dal.sweep(s, VARIANTS.iloc[:1], cl_grid="EMEP_01")
    as_row = tervo_dal.sweep("SIATKA_2010", VARIANTS.iloc[1:2], cl_grid="EMEP_01", home=bin_dir)
    assert same(edited.iloc[0, 1:], as_row.iloc[0, 1:])
    # A municipality scenario's factors are not: refused.
    m = scenario("GMINY_2000", bin_dir).scale("WOJ:12", 0.5)
    with pytest.raises(ValueError, match="scenario: czynniki scale"):
        tervo_dal.sweep(m, VARIANTS, cl_grid="EMEP_01")


def split(variants, n):
    """n parts, each of whole variants."""
    return [variants[variants.variant.isin(p)] for p in numpy.array_split(variants.variant.unique(), n)]


def test_parts_on_worker_processes_join_to_the_whole_sweep(bin_dir):
    """The scale-out of docs/python.md: parts split at variant boundaries,
    one sweep per part in processes of their own."""
    s = scenario("GMINY_2000", bin_dir)
    whole = tervo_dal.sweep(s, VARIANTS, jobs=2, cl_grid="EMEP_01")
    parts = split(VARIANTS, 2)
    with ProcessPoolExecutor(2, mp_context=multiprocessing.get_context("spawn")) as pool:
        done = [pool.submit(tervo_dal.sweep, s, part, jobs=1, cl_grid="EMEP_01") for part in parts]
        joined = pandas.concat([f.result() for f in done], ignore_index=True)
    equal_frames(joined, whole)


def test_dask_spreads_the_parts_too(bin_dir):
    dask = pytest.importorskip("dask", reason="Dask not installed (Debian: python3-dask): its example is not run")
    s = scenario("GMINY_2000", bin_dir)
    whole = tervo_dal.sweep(s, VARIANTS, jobs=2, cl_grid="EMEP_01")
    parts = split(VARIANTS, 2)
    tasks = [dask.delayed(tervo_dal.sweep)(s, part, jobs=1, cl_grid="EMEP_01") for part in parts]
    joined = pandas.concat(dask.compute(*tasks, scheduler="processes", num_workers=2), ignore_index=True)
    equal_frames(joined, whole)


def test_an_empty_part_gives_an_empty_table(bin_dir):
    empty = tervo_dal.sweep("GMINY_2000", VARIANTS.iloc[:0], cl_grid="EMEP_01", home=bin_dir)
    assert empty.empty and list(empty.columns) == tervo_dal._core.SWEEP_COLUMNS
