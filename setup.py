"""Builds the extension kloc._kloc and the module zubxkloc.so with CMake and puts both in
the package kloc (the extension finds the module beside itself)."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        build_dir = Path(self.build_temp).resolve() / "cmake"
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build_dir), *generator, "-DCMAKE_BUILD_TYPE=Release",
                        "-DKLOC_PYTHON=ON", "-DKLOC_TESTS=OFF", "-DKLOC_BENCH=OFF",
                        f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "2")
        subprocess.run(["cmake", "--build", str(build_dir), "--target", "kloc_python", "-j", jobs], check=True)
        built = build_dir / "python" / "kloc"
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        extension = next(built.glob("_kloc*.so"))
        shutil.copy2(extension, target)
        shutil.copy2(built / "zubxkloc.so", target.parent / "zubxkloc.so")


setup(ext_modules=[Extension("kloc._kloc", sources=[])], cmdclass={"build_ext": CMakeBuild})
