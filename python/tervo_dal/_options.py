"""The options of compute() and sweep(), checked with the argument named."""

import numbers

import numpy

from ._texts import text

CL_GRIDS = ("EMEP_50", "EMEP_01")
PERCENTILES = (5, 25, 50, 75, 95)
UNITS = {"mg": 0, "mol": 1}


def flag(name, value):
    if not isinstance(value, (bool, numpy.bool_)):
        raise ValueError(text("not_bool", arg=name, value=value))
    return bool(value)


def whole(name, value):
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        if isinstance(value, numbers.Real) and float(value).is_integer():
            return int(value)
        raise ValueError(text("not_int", arg=name, value=value))
    return int(value)


def number(name, value):
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise ValueError(text("not_number", arg=name, value=value))
    return float(value)


def name(arg, value):
    if not isinstance(value, str):
        raise ValueError(text("not_text", arg=arg, value=value))
    return value


def chain(cl_grid=None, percentile=None, national=False, unit="mg", division=None, cl_parameters=False,
          monitoring=False):
    """The keyword arguments of _core's compute() and sweep()."""
    if cl_grid is not None:
        grid = name("cl_grid", cl_grid).upper()
        if grid not in CL_GRIDS:
            raise ValueError(text("cl_grid", value=cl_grid))
        cl_grid = grid
    if percentile is not None:
        if isinstance(percentile, bool) or not isinstance(percentile, numbers.Integral) or percentile not in PERCENTILES:
            raise ValueError(text("percentile", value=percentile))
        if cl_grid != "EMEP_50":
            raise ValueError(text("percentile_grid"))
        percentile = int(percentile)
    if not isinstance(unit, str) or unit not in UNITS:
        raise ValueError(text("unit", value=unit))
    if division is not None:
        name("division", division)
    return dict(cl_grid=cl_grid, percentile=percentile, national=flag("national", national), unit=UNITS[unit],
                division=division, cl_parameters=flag("cl_parameters", cl_parameters),
                monitoring=flag("monitoring", monitoring))
