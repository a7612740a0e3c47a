"""compare() and compare_map() give tervo-dal-batch --compare-to's
comparison.csv and diff_map files; edit() gives --edit's figures."""

import re

import pandas
import pytest

import tervo_dal
from conftest import read_values, same

CUTS = pandas.DataFrame([("PL:1", 0.5, 0.5, 1), ("WOJ:12", 0.7, 0.7, 1)], columns=["target", "so2", "nox", "nh3"])


def marked(name, home):
    return tervo_dal.open_scenario(name, home=home).mark_all()


def comparison_csv(out):
    lines = (out / "comparison.csv").read_text(encoding="utf-8").splitlines()
    description = [l[2:] for l in lines if l.startswith("# ")]
    return description, read_values(out / "comparison.csv")


def equal_comparison(got, out):
    description, expected = comparison_csv(out)
    assert got.attrs["description"] == description
    assert list(got.columns) == list(expected.columns)
    for c in ("unit_kind", "unit_name", "indicator", "unit"):
        assert list(got[c]) == list(expected[c].astype(str)), c
    for c in ("unit_id", "value", "reference", "delta", "delta_percent"):
        assert same(got[c], expected[c]), c


def equal_diff_maps(a, b, out):
    files = sorted(out.glob("diff_map_*.csv"))
    assert files
    for f in files:
        kind, layer = re.fullmatch(r"diff_map_(\d\d)_(.+)\.csv", f.name).groups()
        expected = read_values(f)
        got = a.compare_map(b, int(kind), layer)
        for c in expected.columns:
            assert same(got[c], expected[c]), (f.name, c)


def test_compare_equals_the_batch_comparison_with_every_unit(bin_dir, batch):
    out = batch("--scenario", "GMINY_2010", "--all-municipalities", "--cl-grid", "EMEP_01", "--compare-to",
                "GMINY_2000", "--compare-units")
    a = marked("GMINY_2010", bin_dir).compute(cl_grid="EMEP_01")
    b = marked("GMINY_2000", bin_dir).compute(cl_grid="EMEP_01")
    equal_comparison(a.compare(b, units=True), out)
    equal_diff_maps(a, b, out)
    assert set(a.compare(b).unit_kind) == {"POLSKA", "WOJEW"}


def test_compare_of_grid_scenarios_on_the_50km_grid(bin_dir, batch):
    out = batch("--scenario", "SIATKA_2010", "--cl-grid", "EMEP_50", "--percentile", "5", "--unit", "mol",
                "--compare-to", "EMEP_2000")
    options = dict(cl_grid="EMEP_50", percentile=5, unit="mol")
    a = tervo_dal.open_scenario("SIATKA_2010", home=bin_dir).compute(**options)
    b = tervo_dal.open_scenario("EMEP_2000", home=bin_dir).compute(**options)
    equal_comparison(a.compare(b), out)


def test_edit_equals_the_batch_edit(bin_dir, batch, tmp_path):
    cuts = tmp_path / "cuts.csv"
    CUTS.to_csv(cuts, index=False)
    out = batch("--scenario", "GMINY_2000", "--all-municipalities", "--cl-grid", "EMEP_01", "--edit", str(cuts),
                "--compare-to", "GMINY_2000")
    edited = marked("GMINY_2000", bin_dir).edit(CUTS).compute(cl_grid="EMEP_01")
    base = marked("GMINY_2000", bin_dir).compute(cl_grid="EMEP_01")
    equal_comparison(edited.compare(base), out)
    assert same(edited.map(13, "EMEP_01").value, read_values(out / "map_13_EMEP_01.csv").value)
    # Two scale() calls of the same rows multiply as the rows of one edit.
    scaled = marked("GMINY_2000", bin_dir).scale("PL:1", 0.5, 0.5, 1).scale("WOJ:12", 0.7, 0.7, 1)
    assert same(scaled.compute(cl_grid="EMEP_01").map(5).value, edited.map(5).value)


def test_results_that_do_not_match_are_not_compared(bin_dir):
    a = marked("GMINY_2000", bin_dir).compute(cl_grid="EMEP_01")
    b = marked("GMINY_2000", bin_dir).compute(cl_grid="EMEP_50")
    with pytest.raises(tervo_dal.TervoError, match="Różne siatki ładunków krytycznych: EMEP 1x1 i EMEP 50x50"):
        a.compare(b)
    grid = tervo_dal.open_scenario("SIATKA_2010", home=bin_dir).compute(cl_grid="EMEP_01")
    with pytest.raises(tervo_dal.TervoError, match="Różne rodzaje scenariuszy"):
        a.compare_map(grid, 5)
