"""The module's own messages (those of the core come with its errors).

A table per language file, under the file's data name: the language file
chosen with configure(language_file=...) (the program's Polish one by
default, "DATA\\language_en.lng" for English) selects the table of these
messages as it selects the core's.
"""

from . import _core

POLISH = {
    "not_text": "{arg}: oczekiwano tekstu (podano {value!r}).",
    "not_bool": "{arg}: oczekiwano True albo False (podano {value!r}).",
    "not_int": "{arg}: oczekiwano liczby całkowitej (podano {value!r}).",
    "not_number": "{arg}: oczekiwano liczby (podano {value!r}).",
    "cl_grid": "cl_grid: nieznana siatka ładunków krytycznych {value!r} (EMEP_50 albo EMEP_01).",
    "percentile": "percentile: percentyl musi być jednym z 5, 25, 50, 75, 95 (podano {value!r}).",
    "percentile_grid": "percentile: lista percentyli działa tylko dla siatki 50 km (cl_grid=\"EMEP_50\").",
    "unit": "unit: nieznana jednostka {value!r} (\"mg\" albo \"mol\").",
    "jobs": "jobs: liczba wątków musi być 1..4096 (podano {value!r}).",
    "home_missing": "home: katalog programu {value} nie istnieje albo nie jest katalogiem.",
    "home_none": "home: nie znaleziono katalogu programu: podaj home, ustaw TERVO_DAL_HOME albo configure(home=...).",
    "columns": "{arg}: brak kolumn {missing} (potrzebne: {needed}).",
    "scenario": "scenario: oczekiwano nazwy scenariusza albo obiektu Scenario (podano {value!r}).",
    "result": "other: oczekiwano wyniku compute() (podano {value!r}).",
    "whole": "{arg}: emisja gminy jest liczbą całkowitą kt/rok (podano {value!r}).",
    "no_marks": (
        "Uwaga: scenariusz gminny {name} nie ma zaznaczonej żadnej gminy (mark_all() albo mark()); "
        "liczą się tylko źródła europejskie."
    ),
    "geopandas": "to_geodataframe wymaga pakietu GeoPandas (Debian: python3-geopandas).",
}

ENGLISH = {
    "not_text": "{arg}: a text was expected (given {value!r}).",
    "not_bool": "{arg}: True or False was expected (given {value!r}).",
    "not_int": "{arg}: a whole number was expected (given {value!r}).",
    "not_number": "{arg}: a number was expected (given {value!r}).",
    "cl_grid": "cl_grid: unknown critical-load grid {value!r} (EMEP_50 or EMEP_01).",
    "percentile": "percentile: the percentile must be one of 5, 25, 50, 75, 95 (given {value!r}).",
    "percentile_grid": "percentile: a list of percentiles works only on the 50 km grid (cl_grid=\"EMEP_50\").",
    "unit": "unit: unknown unit {value!r} (\"mg\" or \"mol\").",
    "jobs": "jobs: the number of threads must be 1..4096 (given {value!r}).",
    "home_missing": "home: the program directory {value} does not exist or is not a directory.",
    "home_none": "home: no program directory found: give home, set TERVO_DAL_HOME or configure(home=...).",
    "columns": "{arg}: columns {missing} are missing (needed: {needed}).",
    "scenario": "scenario: a scenario name or a Scenario object was expected (given {value!r}).",
    "result": "other: a result of compute() was expected (given {value!r}).",
    "whole": "{arg}: a municipality's emission is a whole number of kt/yr (given {value!r}).",
    "no_marks": (
        "Note: the municipality scenario {name} has no municipality marked (mark_all() or mark()); "
        "only the European sources count."
    ),
    "geopandas": "to_geodataframe needs the GeoPandas package (Debian: python3-geopandas).",
}

TABLES = {"DATA\\language.lng": POLISH, "DATA\\language_en.lng": ENGLISH}


def text(key, **values):
    table = TABLES.get(_core.language_file(), POLISH)
    return table[key].format(**values)
