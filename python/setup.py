"""The version half of the build: voltkit's version is the kit's, the one
project(VoltKit VERSION ...) sets in the CMakeLists.txt above this folder.
Copies that carry voltkit/_version.py already (the kit's build stages one;
an sdist holds one) take it from there; the build writes it into every
wheel and sdist, so an installed package knows its version."""
import re
from pathlib import Path

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.command.sdist import sdist

HERE = Path(__file__).resolve().parent
VERSION_FILE = Path("voltkit") / "_version.py"


def kit_version():
    staged = HERE / VERSION_FILE
    if staged.exists():
        text, pattern = staged.read_text(encoding="utf-8"), r'^__version__ = "([^"]+)"$'
    else:
        text = (HERE.parent / "CMakeLists.txt").read_text(encoding="utf-8")
        pattern = r"^project\(VoltKit VERSION ([0-9.]+)\b"
    return re.search(pattern, text, re.MULTILINE).group(1)


def write_version(root):
    path = Path(root) / VERSION_FILE
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists():
        path.unlink()  # an sdist's tree may hold a hard link to the source's file
    path.write_text(f'"""The kit\'s version."""\n__version__ = "{kit_version()}"\n',
                    encoding="utf-8")


class BuildWithVersion(build_py):
    def run(self):
        super().run()
        write_version(self.build_lib)


class SdistWithVersion(sdist):
    def make_release_tree(self, base_dir, files):
        super().make_release_tree(base_dir, files)
        write_version(base_dir)


setup(version=kit_version(), cmdclass={"build_py": BuildWithVersion, "sdist": SdistWithVersion})
