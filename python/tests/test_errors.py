"""Wrong arguments raise ValueError or KeyError naming the argument; faults
of the data raise TervoError with the program's message naming the file; the
module goes on working after either."""

import os

import pandas
import pytest

import tervo_dal


@pytest.fixture(scope="module")
def municipal(bin_dir):
    return tervo_dal.open_scenario("GMINY_2000", home=bin_dir)


@pytest.fixture(scope="module")
def grid(bin_dir):
    return tervo_dal.open_scenario("SIATKA_2010", home=bin_dir)


@pytest.fixture(scope="module")
def result(municipal):
    return municipal.compute(cl_grid="EMEP_50")


COMPUTE = [
    (dict(cl_grid="EMEP_99"), ValueError, "cl_grid: nieznana siatka"),
    (dict(cl_grid=50), ValueError, "cl_grid: oczekiwano tekstu"),
    (dict(cl_grid="EMEP_50", percentile=7), ValueError, "percentile: percentyl musi być"),
    (dict(cl_grid="EMEP_01", percentile=5), ValueError, "percentile: lista percentyli działa tylko"),
    (dict(percentile=True, cl_grid="EMEP_50"), ValueError, "percentile"),
    (dict(unit="kg"), ValueError, "unit: nieznana jednostka"),
    (dict(national="yes"), ValueError, "national: oczekiwano True albo False"),
    (dict(division="Nic"), ValueError, r"division: nie ma podziału \"Nic\" .* \(są: Gminy, Powiaty"),
]


@pytest.mark.parametrize("options, error, message", COMPUTE)
def test_compute_names_the_wrong_option(municipal, options, error, message):
    with pytest.raises(error, match=message):
        municipal.compute(**options)


EDITS = [
    (lambda s: s.scale("XX:1"), ValueError, r"target: nieznany cel \"XX:1\" \(EU:n, PL:n"),
    (lambda s: s.scale("EU:4"), ValueError, "target, wiersz 1: nieznany emitor europejski EU:4"),
    (lambda s: s.scale("WOJ:999"), ValueError, "nie ma województwa o ID 999"),
    (lambda s: s.scale(so2=-1), ValueError, "so2: czynnik -1 nie jest liczbą nieujemną"),
    (lambda s: s.scale(nh3=float("nan")), ValueError, "nh3: czynnik"),
    (lambda s: s.scale(nox="0.5"), ValueError, "nox: oczekiwano liczby"),
    (lambda s: s.edit(pandas.DataFrame({"target": ["ALL"]})), ValueError, "rows: brak kolumn so2, nox, nh3"),
    (lambda s: s.set_emission(999999, so2=1), ValueError, "municipality: scenariusz GMINY_2000 nie ma gminy"),
    (lambda s: s.set_emission(1, so2=1.5), ValueError, "so2: emisja gminy jest liczbą całkowitą"),
    (lambda s: s.set_emission(1, nox=2**31), ValueError, "nox: emisja gminy"),
    (lambda s: s.mark(["1"]), ValueError, "municipalities: oczekiwano liczby całkowitej"),
]


@pytest.mark.parametrize("edit, error, message", EDITS)
def test_edits_name_the_wrong_argument_and_change_nothing(municipal, edit, error, message):
    before = municipal.municipalities
    with pytest.raises(error, match=message):
        edit(municipal)
    assert municipal.municipalities.equals(before)


def test_a_grid_scenario_has_no_municipalities(grid):
    for edit in (lambda: grid.scale("GMINA:1"), lambda: grid.mark([1]), lambda: grid.mark_all(),
                 lambda: grid.set_emission(1, so2=1)):
        with pytest.raises(ValueError, match="dotyczy tylko scenariuszy gminnych|jest siatkowy"):
            edit()
    with pytest.raises(ValueError, match="division: podział administracyjny dotyczy tylko scenariuszy gminnych"):
        grid.compute(division="Gminy")
    assert grid.municipalities.empty


MAPS = [
    ((40,), KeyError, "kind: mapy są numerowane 1..33"),
    ((4,), KeyError, "kind: mapa 4 nie ma wartości"),
    ((5, "POWIATY"), KeyError, r"layer: mapa 5 nie ma warstwy POWIATY \(są: EMEP_50, GMINY\)"),
    (("5",), ValueError, "kind: oczekiwano liczby całkowitej"),
    ((5, 1), ValueError, "layer: oczekiwano tekstu"),
]


@pytest.mark.parametrize("arguments, error, message", MAPS)
def test_maps_name_the_kind_or_layer(result, arguments, error, message):
    with pytest.raises(error, match=message):
        result.map(*arguments)


SWEEPS = [
    (dict(), ValueError, "cl_grid: przegląd wariantów wymaga siatki"),
    (dict(cl_grid="EMEP_01", jobs=0), ValueError, "jobs: liczba wątków"),
    (dict(cl_grid="EMEP_01", variants=pandas.DataFrame({"variant": ["a"]})), ValueError,
     "variants: brak kolumn target, so2"),
    (dict(cl_grid="EMEP_01", variants=[("a", "ALL", 1, 1, 1), ("b", "ALL", 1, 1, 1), ("a", "PL:1", 1, 1, 1)]),
     ValueError, "variants, wiersz 3: wariant \"a\" wraca po innym wariancie"),
    (dict(cl_grid="EMEP_01", variants=[("a", "PL:11", 1, 1, 1)]), ValueError,
     "variants, wiersz 1: nieznany emitor krajowy PL:11"),
    (dict(cl_grid="EMEP_01", variants=[("", "ALL", 1, 1, 1)]), ValueError, "variants, wiersz 1: brak nazwy"),
]


@pytest.mark.parametrize("arguments, error, message", SWEEPS)
def test_sweep_names_the_wrong_argument_or_row(municipal, arguments, error, message):
    arguments = dict(arguments)
    rows = arguments.pop("variants", [("a", "ALL", 1, 1, 1)])
    if isinstance(rows, list):
        rows = pandas.DataFrame(rows, columns=["variant", "target", "so2", "nox", "nh3"])
    with pytest.raises(error, match=message):
        tervo_dal.sweep(municipal, rows, **arguments)


def test_a_result_is_compared_with_a_result_only(result):
    with pytest.raises(ValueError, match="other: oczekiwano wyniku compute()"):
        result.compare("GMINY_2000")


def test_missing_files_and_directories(bin_dir, tmp_path):
    with pytest.raises(tervo_dal.TervoError, match="Brak pliku scenariusza .*NIE_MA.SCE"):
        tervo_dal.open_scenario("NIE_MA", home=bin_dir)
    with pytest.raises(ValueError, match="home: katalog programu .* nie istnieje"):
        tervo_dal.open_scenario("GMINY_2000", home=tmp_path / "nie_ma")
    with pytest.raises(tervo_dal.TervoError, match="nie ma katalogu DATA"):
        tervo_dal.open_scenario("GMINY_2000", home=tmp_path)
    with pytest.raises(ValueError, match="name: oczekiwano tekstu"):
        tervo_dal.open_scenario(2000, home=bin_dir)
    assert issubclass(tervo_dal.TervoError, RuntimeError)


def test_a_damaged_table_is_named_and_the_module_goes_on(bin_dir, tmp_path):
    """A program directory whose CL_INPUT.DBF is cut short: the calculation
    that reads it fails naming it; the intact directory works after it."""
    damaged = tmp_path / "home"
    (damaged / "DATA").mkdir(parents=True)
    for entry in (bin_dir / "DATA").iterdir():
        if entry.name != "CL_INPUT.DBF":
            os.symlink(entry, damaged / "DATA" / entry.name)
    (damaged / "DATA" / "CL_INPUT.DBF").write_bytes((bin_dir / "DATA" / "CL_INPUT.DBF").read_bytes()[:5000])
    os.symlink(bin_dir / "SCE", damaged / "SCE")
    s = tervo_dal.open_scenario("GMINY_2000", home=damaged)
    with pytest.raises(tervo_dal.TervoError, match=r"CL_INPUT\.DBF"):
        s.compute(cl_grid="EMEP_01")
    r = tervo_dal.open_scenario("GMINY_2000", home=bin_dir).mark_all().compute(cl_grid="EMEP_01")
    assert r.summary()["ProtectedAcidification"] > 0
    # The damaged directory's scenario still computes what needs no critical loads.
    assert s.compute().map(5).value.notna().any()


def test_the_language_file_is_the_one_configured(bin_dir, result):
    try:
        tervo_dal.configure(language_file="DATA\\nie_ma.lng")
        with pytest.raises(tervo_dal.TervoError, match=r"nie_ma\.lng"):
            tervo_dal.open_scenario("GMINY_2000", home=bin_dir)
    finally:
        tervo_dal.configure(language_file=None)
    total = tervo_dal.open_scenario("GMINY_2000", home=bin_dir).compute().deposition_by_emitter().name.iloc[-1]
    assert total == result.deposition_by_emitter().name.iloc[-1] == "Razem"
    with pytest.raises(ValueError, match="language_file: oczekiwano tekstu"):
        tervo_dal.configure(language_file=1)


def test_english_gives_the_modules_and_the_cores_messages_in_english(bin_dir):
    try:
        tervo_dal.configure(language_file="DATA\\language_en.lng")
        with pytest.raises(ValueError, match="cl_grid: unknown critical-load grid"):
            tervo_dal.open_scenario("GMINY_2000", home=bin_dir).compute(cl_grid="EMEP_99")
        with pytest.raises(ValueError, match="unit: unknown unit"):
            tervo_dal.open_scenario("GMINY_2000", home=bin_dir).compute(unit="kg")
    finally:
        tervo_dal.configure(language_file=None)
    with pytest.raises(ValueError, match="cl_grid: nieznana siatka"):
        tervo_dal.open_scenario("GMINY_2000", home=bin_dir).compute(cl_grid="EMEP_99")
