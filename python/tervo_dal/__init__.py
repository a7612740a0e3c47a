"""tervo_dal: the calculation chain of TERVO-DAL from Python.

    import tervo_dal
    s = tervo_dal.open_scenario("GMINY_2000").mark_all()
    r = s.compute(cl_grid="EMEP_01")
    r.map(5)                      # S deposition per 50 km cell
    r.summary()                   # exceedance summary
    tervo_dal.sweep(s, variants, cl_grid="EMEP_01")

The figures come from the same core as the desktop program and
tervo-dal-batch. Errors of the data or the calculation raise TervoError
with the program's message (naming the file or field); wrong arguments
raise ValueError or KeyError naming the argument; notes that stop nothing
are TervoWarning warnings. Calls release the GIL; the program-wide tables
are read once, under a lock, on first use.
"""

from ._core import TervoError, TervoWarning
from ._home import configure, home
from ._result import Result
from ._scenario import Scenario, open_scenario
from ._sweep import sweep

__all__ = ["TervoError", "TervoWarning", "configure", "home", "open_scenario", "Scenario", "Result", "sweep"]
