"""sweep(): many emission variants of one scenario, as tervo-dal-batch --sweep."""

import os

import pandas

from . import _core, _options
from ._scenario import Scenario, _columns
from ._texts import text

COLUMNS = ("variant", "target", "so2", "nox", "nh3")


def _rows(variants):
    if isinstance(variants, (str, os.PathLike)):
        name = os.fspath(variants)
        frame = pandas.read_csv(variants, dtype={"variant": str, "target": str}, keep_default_na=False,
                                skipinitialspace=True)
    else:
        name = "variants"
        frame = variants
    c = _columns("variants", frame, COLUMNS)
    if len(c["variant"]) == 0:
        return None, name
    values = {}
    for n in ("so2", "nox", "nh3"):
        values[n] = [_options.number(n, v) for v in c[n]]
    return _core.VariantRows([_options.name("variant", str(v)) for v in c["variant"]],
                             [_options.name("target", str(v)) for v in c["target"]],
                             values["so2"], values["nox"], values["nh3"]), name


def sweep(scenario, variants, jobs=None, cl_grid=None, percentile=None, national=False, division=None,
          cl_parameters=False, home=None):
    """Screens emission variants of a scenario without drawing a map.

    `scenario`: a name of SCE/PL (opened in `home`) or a Scenario, whose
    edits the variants start from (a municipality scenario's scale() factors
    excepted: put those rows into the variants). `variants`: a DataFrame (or
    CSV file) with the columns variant, target, so2, nox, nh3; consecutive
    rows with the same variant make one variant, their factors multiply.
    Options as compute(); a critical-load grid is required. Returns one row
    per variant in input order, the columns of sweep.csv (none for no
    variants). `jobs`: threads (default: one per core).
    """
    if isinstance(scenario, str):
        scenario = Scenario(scenario, home)
    elif not isinstance(scenario, Scenario):
        raise ValueError(text("scenario", value=scenario))
    if jobs is None:
        jobs = os.cpu_count() or 1
    if isinstance(jobs, bool) or not isinstance(jobs, int) or not 1 <= jobs <= 4096:
        raise ValueError(text("jobs", value=jobs))
    rows, name = _rows(variants)
    options = _options.chain(cl_grid, percentile, national, "mg", division, cl_parameters, False)
    if rows is None:  # an empty part of a split sweep
        return pandas.DataFrame({c: [] for c in _core.SWEEP_COLUMNS}).astype({"variant": object})
    return pandas.DataFrame(scenario._s.sweep(rows, name, jobs, **options))
