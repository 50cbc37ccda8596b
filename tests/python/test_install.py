"""The package installs offline: into a fresh virtual environment that sees
the system's packages, with pip and the system's setuptools, and is imported
from there."""
import os
import shutil
import subprocess
import sys

from conftest import BIN, SOURCE, run_python


def test_pip_installs_into_a_fresh_virtual_environment(tmp_path):
    # A copy, so that the build leaves nothing in the source tree.
    source = tmp_path / "python"
    shutil.copytree(SOURCE, source, ignore=shutil.ignore_patterns("__pycache__", "*.egg-info",
                                                                  "build"))
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)],
                   check=True, timeout=300)
    python = str(venv / "bin" / "python")
    subprocess.run([python, "-m", "pip", "install", "--no-build-isolation", "./python"],
                   cwd=tmp_path, check=True, timeout=300, capture_output=True)

    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    lines, _ = run_python(
        "import os, voltkit\n"
        "print(os.path.dirname(voltkit.__file__))\n"
        f"voltkit.use_folder({BIN!r})\n"
        "print(voltkit.library_status().status)\n",
        cwd=elsewhere, python=python)
    installed = lines[0]
    assert installed.startswith(str(venv)) and installed.endswith(
        os.path.join("site-packages", "voltkit"))
    assert lines[1] == "0"
