"""The edits of a scenario reach every calculation made after them, in the
order made, and travel with it to other processes."""

import pickle

import pytest

import tervo_dal
from conftest import same


@pytest.fixture(scope="module")
def home(bin_dir):
    return bin_dir


def maps_equal(a, b):
    layers = a.maps()
    assert layers.equals(b.maps())
    for kind, layer in zip(layers.kind, layers.layer):
        assert same(a.map(kind, layer).value, b.map(kind, layer).value), (kind, layer)
    assert same(a.summary(), b.summary())


def a_municipality(s):
    """A municipality with SO2 above 0, and that SO2."""
    m = s.municipalities
    row = m[(m.SO2 > 0) & (m.municipality > 0)].iloc[0]
    return int(row.municipality), int(row.SO2)


def test_an_emission_set_is_computed_as_set(home):
    s = tervo_dal.open_scenario("GMINY_2000", home=home).mark_all()
    g, so2 = a_municipality(s)
    doubled = tervo_dal.open_scenario("GMINY_2000", home=home).mark_all().scale(f"GMINA:{g}", so2=2)
    set_twice = s.set_emission(g, so2=2 * so2)
    maps_equal(set_twice.compute(cl_grid="EMEP_01"), doubled.compute(cl_grid="EMEP_01"))
    row = set_twice.municipalities.set_index("municipality").loc[g]
    assert (row.SO2, row.factor_SO2) == (2 * so2, 1.0)
    # A value set after scaling replaces the scaled value.
    rescaled = tervo_dal.open_scenario("GMINY_2000", home=home).mark_all().scale(f"GMINA:{g}", so2=3)
    rescaled.set_emissions({"municipality": [g], "SO2": [2 * so2]})
    maps_equal(rescaled.compute(cl_grid="EMEP_01"), doubled.compute(cl_grid="EMEP_01"))


def test_marks_choose_the_municipalities_that_count(home):
    s = tervo_dal.open_scenario("GMINY_2000", home=home)
    ids = list(s.municipalities.municipality)
    by_list = tervo_dal.open_scenario("GMINY_2000", home=home).mark(ids)
    maps_equal(by_list.compute(cl_grid="EMEP_50"), s.mark_all().compute(cl_grid="EMEP_50"))
    none = tervo_dal.open_scenario("GMINY_2000", home=home).mark_all().mark(ids, on=False)
    assert not none.municipalities.Oblicz.any()
    with pytest.warns(tervo_dal.TervoWarning, match="nie ma zaznaczonej żadnej gminy"):
        unmarked = none.compute(cl_grid="EMEP_50")
    # A scenario opens with the marks its file keeps; with them taken off it
    # computes as one that marks none.
    fresh = tervo_dal.open_scenario("GMINY_2000", home=home)
    assert fresh.municipalities.Oblicz.any()
    with pytest.warns(tervo_dal.TervoWarning):
        cleared = fresh.mark(ids, on=False).compute(cl_grid="EMEP_50")
    maps_equal(unmarked, cleared)


def test_the_scenario_shows_the_state_its_calculations_start_from(home):
    s = tervo_dal.open_scenario("GMINY_2000", home=home)
    # The saved marks count from the start: Poland's emitters carry emissions.
    assert (s.emitters[s.emitters.area == "PL"][["SO2", "NOx", "NH3"]] > 0).any().any()
    g, so2 = a_municipality(s)
    s.mark_all().scale("EU:2", 0.5, 0.5, 0.5).set_emission(g, so2=so2 + 7).mark([g], on=False)
    r = s.compute()
    assert s.emitters.equals(r.emitters)
    assert s.emitters.set_index(["area", "emitter"]).loc[("EU", 4), "SO2"] > 0


def test_a_pickled_scenario_opens_again_with_its_edits(home):
    s = tervo_dal.open_scenario("GMINY_2000", home=home).mark_all().scale("WOJ:12", 0.5, 1, 1)
    copy = pickle.loads(pickle.dumps(s))
    assert copy.municipalities.equals(s.municipalities)
    maps_equal(copy.compute(cl_grid="EMEP_01"), s.compute(cl_grid="EMEP_01"))
