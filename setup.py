"""pip install . : the Python module tervo_dal, built by the project's CMake
tree (the core, the batch program's library, the extension and the
delivered data set, which becomes the package's program directory).

Works offline with Debian's setuptools, CMake and the packages of ./dev:
nothing is downloaded (there is no pyproject.toml, so pip builds in this
environment instead of an isolated one). The build directory is
build-python/ (or TERVO_BUILD_DIR).
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).parent.resolve()


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = Path(os.environ.get("TERVO_BUILD_DIR", ROOT / "build-python")).resolve()
        subprocess.check_call(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                               "-DTERVO_BUILD_UI=OFF", "-DTERVO_BUILD_TESTS=OFF", "-DTERVO_BUILD_BENCH=OFF",
                               f"-DPython_EXECUTABLE={sys.executable}"])
        subprocess.check_call(["cmake", "--build", str(build), "--target", "_core", "dataset", "-j",
                               os.environ.get("JOBS", str(os.cpu_count() or 1))])
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(build / "python" / "tervo_dal" / target.name, target)
        home = target.parent / "home"
        for part in ("DATA", "SCE"):
            shutil.rmtree(home / part, ignore_errors=True)
            shutil.copytree(build / "bin" / part, home / part, ignore=shutil.ignore_patterns(".stamp"))


setup(
    name="tervo_dal",
    version="0.1",
    description="The calculation chain of TERVO-DAL (deposition, concentrations, critical loads and their "
                "exceedances in Poland) from Python",
    packages=["tervo_dal"],
    package_dir={"tervo_dal": "python/tervo_dal"},
    ext_modules=[Extension("tervo_dal._core", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.9",
    install_requires=["numpy", "pandas"],
    extras_require={"geo": ["geopandas"], "dask": ["dask"]},
    zip_safe=False,
)
