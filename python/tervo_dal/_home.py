"""The program directory (DATA/ and SCE/) a call works in, and configure()."""

import os
from pathlib import Path

from . import _core
from ._texts import text

_default_home = None


def _directory(home):
    path = Path(home).expanduser().resolve()
    if not path.is_dir():
        raise ValueError(text("home_missing", value=path))
    return path


_KEEP = object()


def configure(home=_KEEP, language_file=_KEEP):
    """Sets what calls use when they name nothing else; an argument left out
    keeps its setting. `home`: the program directory (None: the default
    search of resolve()). `language_file`: a data name of the program
    directory, such as "DATA\\language.lng" (None: the program's own file,
    used when present); the texts are read again at the next call, and a
    file named that does not exist is a TervoError then.
    """
    global _default_home
    if home is not _KEEP:
        _default_home = None if home is None else _directory(home)
    if language_file is not _KEEP:
        if language_file is not None and not isinstance(language_file, str):
            raise ValueError(text("not_text", arg="language_file", value=language_file))
        _core.set_language_file(language_file)


def resolve(home=None):
    """The program directory of a call: `home`, else that of configure(),
    else TERVO_DAL_HOME, else the data set installed with the package, else
    that of the build tree the module was built in."""
    if home is not None:
        return _directory(home)
    if _default_home is not None:
        return _default_home
    env = os.environ.get("TERVO_DAL_HOME")
    if env:
        return _directory(env)
    for candidate in (Path(__file__).parent / "home", Path(_core.build_home())):
        if (candidate / "DATA").is_dir():
            return candidate.resolve()
    raise ValueError(text("home_none"))


def home():
    """The program directory used when a call names none."""
    return resolve(None)
