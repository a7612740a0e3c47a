"""Fixtures of the module's tests: the delivered data set of the build tree
and runs of tervo-dal-batch on it, whose CSV files the module must equal."""

import math
import os
import subprocess
from pathlib import Path

import pandas
import pytest

import tervo_dal

NO_DATA = -1001001.0


@pytest.fixture(scope="session")
def bin_dir():
    d = Path(os.environ.get("TERVO_BIN_DIR") or tervo_dal._core.build_home())
    if not (d / "DATA").is_dir() or not (d / "tervo-dal-batch").is_file():
        pytest.skip(f"no delivered data set and batch program in {d} (build the tree first)")
    return d


@pytest.fixture(scope="session")
def batch(bin_dir, tmp_path_factory):
    """Runs tervo-dal-batch once per argument list; returns its output folder."""
    runs = {}

    def run(*args):
        if args not in runs:
            out = tmp_path_factory.mktemp("batch") / "out"
            done = subprocess.run([str(bin_dir / "tervo-dal-batch"), *args, "--home", str(bin_dir), "--out", str(out)],
                                  capture_output=True, text=True)
            assert done.returncode == 0, done.stderr
            runs[args] = out
        return runs[args]

    return run


def read_values(path):
    """A CSV of the batch program with its no-data marker as NaN."""
    frame = pandas.read_csv(path, comment="#", keep_default_na=False, na_values=[], float_precision="round_trip")
    for c in frame.columns:
        if frame[c].dtype.kind == "f" or frame[c].dtype.kind == "i":
            frame[c] = frame[c].astype(float).where(frame[c] != NO_DATA, math.nan)
    return frame


def same(a, b):
    """Equal to the last bit, NaN equal to NaN."""
    a = pandas.Series(a, dtype=float).reset_index(drop=True)
    b = pandas.Series(b, dtype=float).reset_index(drop=True)
    return len(a) == len(b) and bool(((a == b) | (a.isna() & b.isna())).all())
