"""The kit's wheel installs offline into fresh virtual environments made
without the system's site packages, with Pythons other than Debian's
CPython (pyenv's where the machine has them: the oldest the package
supports, 3.8, and the newest; Debian's pypy3), and acquires there from the
stand-ins it carries; a Python older than 3.8 refuses it. Building the
package from python/ in place, as the README's readers do, leaves git
status clean and gives the kit's version."""
import glob
import os
import shutil
import subprocess
import zipfile

import pytest

from conftest import python_environment, run_python, simulated_sample
from kit_support import project_version

WHEEL = os.environ["VOLTKIT_WHEEL"]
REPO = os.environ["VOLTKIT_REPO"]
OLDEST = (3, 8)


def version_of(python):
    done = subprocess.run([python, "-c", "import sys; print(*sys.version_info[:2])"],
                          capture_output=True, text=True, timeout=60)
    return tuple(int(part) for part in done.stdout.split()) if done.returncode == 0 else None


def other_pythons():
    """(name, interpreter, version) of the Pythons at hand that are not
    Debian's CPython: pyenv's oldest and newest from 3.8 on and the newest
    older one, and pypy3."""
    root = os.environ.get("PYENV_ROOT", os.path.expanduser("~/.pyenv"))
    found = {}
    for python in glob.glob(os.path.join(root, "versions", "*", "bin", "python3")):
        version = version_of(python)
        if version and version[0] == 3:
            found.setdefault(version, python)
    supported = sorted(v for v in found if v >= OLDEST)
    older = sorted(v for v in found if v < OLDEST)
    chosen = {v for v in (supported[:1] + supported[-1:] + older[-1:])}
    pythons = [(f"pyenv-{v[0]}.{v[1]}", found[v], v) for v in sorted(chosen)]
    if shutil.which("pypy3"):
        pythons.append(("pypy3", shutil.which("pypy3"), version_of(shutil.which("pypy3"))))
    return pythons


PYTHONS = other_pythons()


def fresh_venv(python, folder):
    subprocess.run([python, "-m", "venv", str(folder)], check=True, timeout=300,
                   capture_output=True, env=python_environment())
    return str(folder / "bin" / "python")


ACQUIRE = (
    "import sys, voltkit\n"
    "print(sys.prefix)\n"
    "print(voltkit.__version__)\n"
    "voltkit.use_simulated_drivers()\n"
    "print(*voltkit.acquire(1000.0, 5))\n"
    "print(voltkit.read_point(0, 3))\n"
    "print([d.name for d in voltkit.devices()])\n")


def test_a_python_other_than_debians_is_at_hand():
    assert any(version >= OLDEST for _, _, version in PYTHONS), PYTHONS


@pytest.mark.parametrize("python, version", [p[1:] for p in PYTHONS], ids=[p[0] for p in PYTHONS])
def test_the_wheel_installs_into_a_fresh_venv_and_acquires(tmp_path, python, version):
    venv_python = fresh_venv(python, tmp_path / "venv")
    install = subprocess.run([venv_python, "-m", "pip", "install", "--no-index", WHEEL],
                             capture_output=True, text=True, timeout=300,
                             env=python_environment())
    if version < OLDEST:
        assert install.returncode != 0 and "requires a different Python" in install.stdout + \
            install.stderr
        return
    assert install.returncode == 0, install.stdout + install.stderr
    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    lines, errors = run_python(ACQUIRE, cwd=elsewhere, python=venv_python,
                               NISIM_VIRTUAL_TIME="1", NISIM_DEVICES="Dev1:8,Dev2:2")
    assert lines == [
        str(tmp_path / "venv"),
        project_version(REPO),
        " ".join(repr(simulated_sample(0, k, 1000.0, 5.0)) for k in range(5)),
        "-7.006105006105006",
        "['Dev1', 'Dev2']",
    ]
    assert errors == b""


def tracked_copy(folder):
    """The repository's tracked files, committed afresh in `folder`."""
    files = subprocess.run(["git", "ls-files", "-z"], cwd=REPO, capture_output=True,
                           check=True).stdout.decode().split("\0")
    for name in filter(None, files):
        target = folder / name
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(os.path.join(REPO, name), target, follow_symlinks=False)
    git = ["git", "-c", "user.name=test", "-c", "user.email=test@invalid"]
    for step in (["init", "-q"], ["add", "-A"], ["commit", "-q", "-m", "copy"]):
        subprocess.run(git + step, cwd=folder, check=True, capture_output=True)
    return folder


def test_building_python_in_place_leaves_git_status_clean(tmp_path):
    repo = tracked_copy(tmp_path / "repo")
    subprocess.run([os.environ["VOLTKIT_PYPROJECT_BUILD"], "--no-isolation", "./python"],
                   cwd=repo, check=True, capture_output=True, timeout=300)
    venv = tmp_path / "venv"
    subprocess.run(["/usr/bin/python3", "-m", "venv", "--system-site-packages", str(venv)],
                   check=True, timeout=300, capture_output=True)
    subprocess.run([str(venv / "bin" / "pip"), "install", "--no-build-isolation", "./python"],
                   cwd=repo, check=True, timeout=300, capture_output=True)
    status = subprocess.run(["git", "status", "--porcelain", "--untracked-files=all"], cwd=repo,
                            capture_output=True, text=True, check=True).stdout
    assert status == ""
    version = project_version(repo)
    wheels = sorted(os.listdir(repo / "python" / "dist"))
    assert wheels == [f"voltkit-{version}-py3-none-any.whl", f"voltkit-{version}.tar.gz"]
    with zipfile.ZipFile(repo / "python" / "dist" / wheels[0]) as z:
        assert z.read("voltkit/_version.py").decode().endswith(f'__version__ = "{version}"\n')
    lines, _ = run_python("import voltkit; print(voltkit.__version__)", cwd=tmp_path,
                          python=str(venv / "bin" / "python"))
    assert lines == [version]
