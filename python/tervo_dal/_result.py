"""Result: the maps and figures of one compute()."""

import numbers

import numpy
import pandas

from . import _options
from ._texts import text


def _kind(kind):
    if isinstance(kind, bool) or not isinstance(kind, numbers.Integral):
        raise ValueError(text("not_int", arg="kind", value=kind))
    return int(kind)


def _layer(layer):
    if layer is not None and not isinstance(layer, str):
        raise ValueError(text("not_text", arg="layer", value=layer))
    return layer


class Result:
    """The state of the map window after the chain: the 33 maps (kinds) with
    their layers, the exceedance summary, the deposition by emitter.

    Map kinds: 1-3 Polish emissions, 5-8 deposition of S, N (NOx), N (NH3),
    N total, 9-12 critical loads CLmax(S), CLmin(N), CLmax(N), CLnut(N), 13-16
    exceedances EX(AC), EX(S), EXac(N), EXnut(N), 17-18 interpreted
    exceedances, 21-23 European emissions, 25 NLE, 26-29 concentrations of
    SO2, NO2, NH3, PM10, 30-33 the same per administrative unit. Layers are
    named by their map: the grid ("EMEP_50", "EMEP_01", "EUROPE") or the
    division ("GMINY", "POWIATY", "WOJEW").
    """

    def __init__(self, core):
        self._r = core

    @property
    def scenario(self):
        return self._r.scenario

    @property
    def options(self):
        """The options the chain ran with."""
        return self._r.options

    def __repr__(self):
        o = ", ".join(f"{k}={v!r}" for k, v in self.options.items())
        return f"<tervo_dal.Result {self.scenario}: {o}>"

    def maps(self):
        """Every map layer with values (the batch program's map_KK_LAYER.csv
        files): kind, layer, title, unit, objects."""
        rows = [r[:5] for r in self._r.layers()]
        return pandas.DataFrame(rows, columns=["kind", "layer", "title", "unit", "objects"])

    def _slot(self, kind, layer):
        return self._r.slot(_kind(kind), _layer(layer))

    def map(self, kind, layer=None, as_array=False):
        """The values of map `kind` on `layer` (default: the kind's main
        layer), one per object (object numbers from 1), NaN for no data: a
        DataFrame with the columns object and value, or with as_array a
        NumPy array (element i is object i + 1)."""
        kind = _kind(kind)
        values = self._r.values(kind, self._slot(kind, layer))
        if as_array:
            return values
        return pandas.DataFrame({"object": numpy.arange(1, len(values) + 1), "value": values})

    def summary(self):
        """The exceedance summary (exceedance_summary.csv): sums of the
        critical loads, protected and unprotected areas, sums of the
        exceedances; empty before a critical-load grid is chosen."""
        rows = self._r.summary()
        return pandas.Series([v for _, v in rows], index=pandas.Index([n for n, _ in rows], name="name"),
                             name="value", dtype=float)

    def deposition_by_emitter(self):
        """The deposition on Poland from each emitter (kt/rok), in the
        statistics' order, and the total row (deposition_by_emitter.csv):
        part (1 European, 2 Polish), emitter, name, S_kt, N_kt."""
        frame = pandas.DataFrame(self._r.deposition(), columns=["part", "emitter", "name", "S_kt", "N_kt"])
        for c in ("part", "emitter"):
            frame[c] = frame[c].astype("Int64")
        return frame

    @property
    def emitters(self):
        """The emission totals per emitter the chain ran with (as
        Scenario.emitters)."""
        return pandas.DataFrame(self._r.emitters())

    def _reference(self, other):
        if not isinstance(other, Result):
            raise ValueError(text("result", value=other))
        return other._r

    def compare(self, other, units=False):
        """The indicators of this result against `other` (the batch
        program's comparison.csv): Poland, each voivodeship and, with units,
        each unit of the division. Results must have matching settings. The
        two description lines are in .attrs["description"]."""
        d = self._r.compare(self._reference(other), _options.flag("units", units))
        description = d.pop("description")
        frame = pandas.DataFrame(d)
        frame.attrs["description"] = description
        return frame

    def compare_map(self, other, kind, layer=None):
        """One map against `other` (diff_map_KK_LAYER.csv): object, value,
        reference, delta, delta_percent; NaN for no data."""
        kind = _kind(kind)
        value, reference, delta, percent = self._r.compare_map(self._reference(other), kind, self._slot(kind, layer))
        return pandas.DataFrame({"object": numpy.arange(1, len(value) + 1), "value": value, "reference": reference,
                                 "delta": delta, "delta_percent": percent})

    def to_geodataframe(self, kind, layer=None):
        """map() with the objects' geometry from the layer's MDL map
        (longitude, latitude: EPSG:4326), for plotting with one call. Needs
        GeoPandas."""
        try:
            import geopandas
        except ImportError:
            raise ImportError(text("geopandas")) from None
        kind = _kind(kind)
        slot = self._slot(kind, layer)
        values = self._r.values(kind, slot)
        geometry = geopandas.GeoSeries.from_wkb(self._r.geometry(kind, slot), crs="EPSG:4326")
        return geopandas.GeoDataFrame({"object": numpy.arange(1, len(values) + 1), "value": values},
                                      geometry=geometry, crs="EPSG:4326")

