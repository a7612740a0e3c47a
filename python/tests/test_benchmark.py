"""One compute() from Python against the same chain in C++ (the batch
program's run without its CSV files), measured in one run: at most 1.2
times as long. The figures are printed (pytest -s) and recorded in the
test's properties (--junitxml)."""

import statistics
import time

import tervo_dal

REPEATS = 7


def test_compute_costs_at_most_a_fifth_more_than_the_chain_in_cpp(bin_dir, record_property):
    s = tervo_dal.open_scenario("GMINY_2000", home=bin_dir).mark_all()

    def python():
        s.compute(cl_grid="EMEP_01")

    def cpp():
        tervo_dal._core._batch_chain("GMINY_2000", str(bin_dir), "EMEP_01", True)

    times = {python: [], cpp: []}
    for f in (python, cpp):  # the tables and maps read once before timing
        f()
    for _ in range(REPEATS):  # alternating, so a change of load meets both
        for f in (python, cpp):
            t = time.perf_counter()
            f()
            times[f].append(time.perf_counter() - t)
    py_ms, cpp_ms = (statistics.median(times[f]) * 1000 for f in (python, cpp))
    record_property("compute_ms", py_ms)
    record_property("batch_chain_ms", cpp_ms)
    print(f"\ncompute() {py_ms:.1f} ms, C++ chain {cpp_ms:.1f} ms, ratio {py_ms / cpp_ms:.3f}")
    assert py_ms <= 1.2 * cpp_ms
