"""The module's own messages (those of the core come with its errors).

The texts are the program's language, Polish. The language file chosen with
configure(language_file=...) selects the table once the program has a
second language: a table per language file goes into TABLES under the file's
data name, and text() takes the one of the file in use.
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

TABLES = {"DATA\\language.lng": POLISH}


def text(key, **values):
    table = TABLES.get(_core.language_file(), POLISH)
    return table[key].format(**values)
