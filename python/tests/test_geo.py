"""to_geodataframe(): the map's values with the geometry of its MDL map."""

import warnings

import pytest

import tervo_dal
from conftest import same

geopandas = pytest.importorskip("geopandas", reason="GeoPandas not installed (Debian: python3-geopandas): "
                                                    "to_geodataframe is not tested")


@pytest.fixture(scope="module")
def result(bin_dir):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", tervo_dal.TervoWarning)
        return tervo_dal.open_scenario("GMINY_2000", home=bin_dir).mark_all().compute(cl_grid="EMEP_01")


def polygons(g):
    for shape in g.geometry:
        yield from (shape.geoms if shape.geom_type == "MultiPolygon" else [shape])


@pytest.mark.parametrize("kind, layer, objects", [(5, None, 270), (5, "GMINY", 2477), (9, "EMEP_01", 88383)])
def test_every_object_has_its_value_and_a_valid_polygon(result, kind, layer, objects):
    g = result.to_geodataframe(kind, layer)
    assert g.crs.to_epsg() == 4326 and len(g) == objects
    assert same(g.value, result.map(kind, layer).value)
    assert set(g.geom_type) <= {"Polygon", "MultiPolygon"}
    assert g.is_valid.all() and (g.area > 0).all()


def test_the_1km_grid_lies_over_poland(result):
    minx, miny, maxx, maxy = result.to_geodataframe(9, "EMEP_01").total_bounds
    assert 13.5 < minx < maxx < 24.5 and 48.5 < miny < maxy < 55.2


def test_parts_inside_parts_are_holes(result):
    """Enclaves of the European map (a part inside another part of the same
    object) are holes, as in the regions of the map export."""
    europe = result.to_geodataframe(21)
    assert "MultiPolygon" in set(europe.geom_type)
    assert any(p.interiors for p in polygons(europe))
