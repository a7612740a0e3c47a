"""Scenario: an opened scenario and the emission edits of a script."""

import warnings

import numpy
import pandas

from . import _core, _home, _options
from ._result import Result
from ._texts import text

_SUBSTANCES = ("so2", "nox", "nh3")


def _int32(arg, value):
    try:
        v = _options.whole(arg, value)
    except ValueError:
        raise ValueError(text("whole", arg=arg, value=value)) from None
    if not -2**31 <= v < 2**31:
        raise ValueError(text("whole", arg=arg, value=value))
    return v


def _ids(arg, values):
    if isinstance(values, (int, numpy.integer)):
        values = [values]
    return [_options.whole(arg, v) for v in values]


def _columns(arg, frame, needed, optional=()):
    """The columns of `frame` by lower-case name; missing needed ones raise."""
    if not isinstance(frame, pandas.DataFrame):
        frame = pandas.DataFrame(frame)
    by_name = {str(c).lower(): c for c in frame.columns}
    missing = [c for c in needed if c not in by_name]
    if missing:
        raise ValueError(text("columns", arg=arg, missing=", ".join(missing), needed=", ".join(needed)))
    return {c: frame[by_name[c]] for c in (*needed, *optional) if c in by_name}


class Scenario:
    """An emission scenario of SCE/PL, opened as the program opens it.

    The edits (scale, edit, set_emission, set_emissions, mark, mark_all)
    change this scenario only, in the order made; every compute() opens the
    scenario anew, replays them and applies its options in the batch
    program's order, so its figures equal the batch program's.
    """

    def __init__(self, name, home=None):
        self._s = _core.Scenario(_options.name("name", name), str(_home.resolve(home)))
        self._edits = []  # (method, arguments) of each edit, to open it again elsewhere

    def __reduce__(self):
        # Pickled (for worker processes) as its name, directory and edits:
        # the receiving process opens the scenario itself and replays them.
        return _reopen, (self.name, str(self.home), tuple(self._edits))

    def _edit(self, method, *arguments):
        getattr(self._s, method)(*arguments)
        self._edits.append((method, arguments))
        return self

    @property
    def name(self):
        return self._s.name

    @property
    def home(self):
        return self._s.home

    @property
    def is_municipal(self):
        """True for a municipality scenario (kinds 2, 3), False for a grid one."""
        return self._s.is_municipal

    @property
    def header(self):
        """The scenario file's kind, author, description and date."""
        return self._s.header

    def __repr__(self):
        kind = "gminny" if self.is_municipal else "siatkowy"
        return f"<tervo_dal.Scenario {self.name} ({kind}) w {self.home}>"

    @property
    def emitters(self):
        """Emission totals per emitter (kt/rok): the 11 European regions as
        entered (EU 4, "Polska", being the Polish total) and the 11 Polish
        emitters, after the edits; a municipality scenario's Polish emitters
        count its marked municipalities only."""
        return pandas.DataFrame(self._s.emitters())

    @property
    def municipalities(self):
        """The municipalities as the emission editor lists them: ID_GMINY,
        name, district, voivodeship, 50 km cell and its emitter, the whole
        emissions SO2, NOx, NH3 (kt/rok), the factors of scale() on them and
        the "Oblicz" mark. Empty for a grid scenario."""
        if not self.is_municipal:
            columns = ["municipality", "name", "district", "voivodeship", "cell", "emitter", "SO2", "NOx", "NH3",
                       "factor_SO2", "factor_NOx", "factor_NH3", "Oblicz"]
            return pandas.DataFrame(columns=columns)
        return pandas.DataFrame(self._s.municipalities())

    def scale(self, target="ALL", so2=1.0, nox=1.0, nh3=1.0):
        """Multiplies the SO2, NOx and NH3 emissions of a target: "EU:n"
        (European emitter 0..10 but 4), "PL:n" (Polish emitter 0..10),
        "WOJ:ID" (a voivodeship), "GMINA:ID_GMINY" or "ALL", as a row of
        the batch program's --edit."""
        row = (_options.name("target", target),) + tuple(
            _options.number(n, v) for n, v in zip(_SUBSTANCES, (so2, nox, nh3)))
        return self._edit("scale", [row])

    def edit(self, rows):
        """The rows of an emission edit (a DataFrame or mapping with the
        columns target, so2, nox, nh3) applied at once, as --edit applies
        its file: overlapping rows multiply."""
        c = _columns("rows", rows, ("target", *_SUBSTANCES))
        return self._edit("scale", [
            (_options.name("target", t),) + tuple(_options.number(n, v) for n, v in zip(_SUBSTANCES, f))
            for t, *f in zip(c["target"], c["so2"], c["nox"], c["nh3"])
        ])

    def set_emission(self, municipality, so2=None, nox=None, nh3=None):
        """Sets the whole emissions (kt/rok) of one municipality of a
        municipality scenario, as the emission editor does; None keeps a
        value. A value set replaces the factors of earlier scaling on it."""
        values = [[None if v is None else _int32(n, v)] for n, v in zip(_SUBSTANCES, (so2, nox, nh3))]
        return self._edit("set_emissions", [_options.whole("municipality", municipality)], values)

    def set_emissions(self, emissions):
        """set_emission for many municipalities at once: a DataFrame with the
        column municipality (ID_GMINY) and any of SO2, NOx, NH3 (NaN keeps)."""
        c = _columns("emissions", emissions, ("municipality",), _SUBSTANCES)
        ids = [_options.whole("municipality", v) for v in c["municipality"]]
        values = []
        for n in _SUBSTANCES:
            column = c.get(n)
            values.append([None] * len(ids) if column is None else
                          [None if pandas.isna(v) else _int32(n, v) for v in column])
        return self._edit("set_emissions", ids, values)

    def mark(self, municipalities, on=True):
        """Sets the "Oblicz" mark of municipalities (ID_GMINY, one or many):
        only marked municipalities take part in the calculation."""
        return self._edit("mark", _ids("municipalities", municipalities), _options.flag("on", on))

    def mark_all(self):
        """Marks every municipality, as "Zaznacz wszystkie" and "Zatwierdź"
        of the emission editor (the batch program's --all-municipalities)."""
        return self._edit("mark_all")

    def compute(self, cl_grid=None, percentile=None, national=False, unit="mg", division=None,
                cl_parameters=False, monitoring=False):
        """Runs the chain with the batch program's options: critical-load grid
        ("EMEP_50", "EMEP_01" or None), its percentile (EMEP_50 only),
        national deposition only, unit "mg" (mg/m2/rok) or "mol"
        (mol/ha/rok), division ("Gminy", "Powiaty", "Województwa"),
        the parameters of "Plik → Parametry", monitoring data."""
        options = _options.chain(cl_grid, percentile, national, unit, division, cl_parameters, monitoring)
        if self.is_municipal and not any(self._s.municipalities()["Oblicz"]):
            warnings.warn(text("no_marks", name=self.name), _core.TervoWarning, stacklevel=2)
        return Result(self._s.compute(**options))


def _reopen(name, home, edits):
    s = Scenario(name, home)
    for method, arguments in edits:
        s._edit(method, *arguments)
    return s


def open_scenario(name, home=None):
    """Opens scenario `name` of SCE/PL in the program directory `home`
    (default: see tervo_dal.home())."""
    return Scenario(name, home)
