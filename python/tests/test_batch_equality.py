"""compute() gives the batch program's figures: every map layer, the
exceedance summary, the deposition and emissions by emitter, for a
municipality and a grid scenario under three option sets."""

import re
import warnings

import pandas
import pytest

import tervo_dal
from conftest import read_values, same

# (batch options, compute() options, edits of the scenario); the municipality
# scenario's --all-municipalities is mark_all().
OPTION_SETS = {
    "1km": (["--cl-grid", "EMEP_01"], dict(cl_grid="EMEP_01")),
    "50km-p25-mol-national": (["--cl-grid", "EMEP_50", "--percentile", "25", "--unit", "mol", "--national"],
                              dict(cl_grid="EMEP_50", percentile=25, unit="mol", national=True)),
    "1km-parameters-monitoring": (["--cl-grid", "EMEP_01", "--cl-parameters", "--monitoring"],
                                  dict(cl_grid="EMEP_01", cl_parameters=True, monitoring=True)),
}
SCENARIOS = {
    # The municipality scenario: every municipality marked in the first two
    # sets, none in the third (only European sources count), and the
    # districts as its division in the second.
    "GMINY_2000": {"1km": (["--all-municipalities"], {}, True),
                   "50km-p25-mol-national": (["--all-municipalities", "--division", "Powiaty"],
                                             dict(division="Powiaty"), True),
                   "1km-parameters-monitoring": ([], {}, False)},
    "SIATKA_2010": {k: ([], {}, False) for k in OPTION_SETS},
}
CASES = [(s, o) for s in SCENARIOS for o in OPTION_SETS]


@pytest.fixture(scope="module")
def runs(bin_dir, batch):
    """For each case: the batch output folder and the Result."""
    done = {}
    for name, option_set in CASES:
        batch_args, options = OPTION_SETS[option_set]
        extra_args, extra_options, mark_all = SCENARIOS[name][option_set]
        out = batch("--scenario", name, *batch_args, *extra_args)
        s = tervo_dal.open_scenario(name, home=bin_dir)
        if mark_all:
            s.mark_all()
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", tervo_dal.TervoWarning)
            done[name, option_set] = out, s.compute(**options, **extra_options)
    return done


@pytest.mark.parametrize("case", CASES, ids=["-".join(c) for c in CASES])
def test_every_map_layer_equals_the_batch_csv(runs, case):
    out, r = runs[case]
    files = sorted(out.glob("map_*.csv"))
    layers = r.maps()
    assert sorted(f"map_{k:02d}_{l}.csv" for k, l in zip(layers.kind, layers.layer)) == [f.name for f in files]
    for f in files:
        kind, layer = re.fullmatch(r"map_(\d\d)_(.+)\.csv", f.name).groups()
        expected = read_values(f)
        got = r.map(int(kind), layer)
        assert list(got.object) == list(expected.object), f.name
        assert same(got.value, expected.value), f.name
        assert same(r.map(int(kind), layer, as_array=True), expected.value), f.name


@pytest.mark.parametrize("case", CASES, ids=["-".join(c) for c in CASES])
def test_summaries_equal_the_batch_csv(runs, case):
    out, r = runs[case]
    summary = read_values(out / "exceedance_summary.csv")
    got = r.summary()
    assert list(got.index) == list(summary.name)
    assert same(got.values, summary.value)

    deposition = pandas.read_csv(out / "deposition_by_emitter.csv", float_precision="round_trip")
    got = r.deposition_by_emitter()
    assert list(got.name) == list(deposition.name)
    assert same(got.part.astype(float), deposition.part) and same(got.emitter.astype(float), deposition.emitter)
    assert same(got.S_kt, deposition.S_kt) and same(got.N_kt, deposition.N_kt)

    emissions = pandas.read_csv(out / "emissions_by_emitter.csv", float_precision="round_trip")
    got = r.emitters
    assert list(got.area) == list(emissions.area) and list(got.name) == list(emissions.name)
    eu = got.area == "EU"
    shares = [0.5, 0.30434782608695654, 0.8235294117647058]  # the Polish emitters are summed as S and N mass
    for column, substance, share in zip(["SO2", "NOx", "NH3"], ["substance_1", "substance_2", "substance_3"], shares):
        assert same(got[column][eu], emissions[substance][eu])
        assert (got[column][~eu] * share - emissions[substance][~eu]).abs().max() <= 1e-9 * emissions[substance].abs().max()


def test_the_main_layer_is_the_grid_and_the_division_is_named(runs):
    _, r = runs["GMINY_2000", "50km-p25-mol-national"]
    assert same(r.map(5).value, r.map(5, "emep_50").value)
    assert len(r.map(5, "POWIATY")) == r.maps().query("kind == 5 and layer == 'POWIATY'").objects.item()
    assert r.options == dict(cl_grid="EMEP_50", percentile=25, national=True, unit="mol", division="Powiaty",
                             cl_parameters=False, monitoring=False)
