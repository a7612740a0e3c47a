"""One compute() from Python against the same chain in C++ (the batch
program's run without its CSV files), measured in one run, alternating, so a
change of load meets both: the goal is at most 1.2 times as long. Run by
./dev bench (PYTHONPATH=build/python, Debian's /usr/bin/python3)."""

import os
import statistics
import sys
import time
from pathlib import Path

import tervo_dal

REPEATS = 7


def main():
    bin_dir = Path(os.environ.get("TERVO_BIN_DIR") or tervo_dal._core.build_home())
    s = tervo_dal.open_scenario("GMINY_2000", home=bin_dir).mark_all()

    def python():
        s.compute(cl_grid="EMEP_01")

    def cpp():
        tervo_dal._core._batch_chain("GMINY_2000", str(bin_dir), "EMEP_01", True)

    times = {python: [], cpp: []}
    for f in (python, cpp):  # the tables and maps read once before timing
        f()
    for _ in range(REPEATS):
        for f in (python, cpp):
            t = time.perf_counter()
            f()
            times[f].append(time.perf_counter() - t)
    py_ms, cpp_ms = (statistics.median(times[f]) * 1000 for f in (python, cpp))
    ratio = py_ms / cpp_ms
    print(f"compute() {py_ms:.1f} ms, C++ chain {cpp_ms:.1f} ms, ratio {ratio:.3f} (goal <= 1.2)")
    return 0 if ratio <= 1.2 else 1


if __name__ == "__main__":
    sys.exit(main())
