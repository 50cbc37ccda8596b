"""What the voltkit tests share: the package as the kit's wheel holds it
(staged by the build, VOLTKIT_SOURCE, libraries and stand-ins inside; first
on the tests' PYTHONPATH), the kit's native libraries from the build
(VOLTKIT_TEST_BIN), the stand-ins' settings, and the simulated devices'
values, computed as the stand-ins compute them."""
import importlib
import os
import re
import subprocess
import sys
from pathlib import Path

import pytest

import voltkit
from kit_support import (  # noqa: F401
    STANDIN_PREFIXES, environment_without_standin_settings, read_trace_file,
    simulated_sample)

SOURCE = os.environ["VOLTKIT_SOURCE"]
BIN = os.environ["VOLTKIT_TEST_BIN"]
INCLUDE = Path(os.environ["VOLTKIT_REPO"]) / "include"
HEADER = (INCLUDE / "wavegrab.h").read_text(encoding="utf-8")


def defined(prefix):
    """wavegrab.h's #defines of `prefix`<NAME> (a number): {NAME: number}."""
    found = re.findall(rf"^#define {prefix}(\w+) \((-?\d+)\)", HEADER, re.MULTILINE)
    assert found, f"wavegrab.h defines no {prefix}*"
    return {name: int(value) for name, value in found}


@pytest.fixture
def kit(monkeypatch, tmp_path):
    """The package on the build's libraries, the stand-ins at their defaults
    in virtual time, with fresh traces (a new text restarts their counts)."""
    for name in list(os.environ):
        if name.startswith(STANDIN_PREFIXES):
            monkeypatch.delenv(name)
    monkeypatch.delenv("VOLTKIT_LIBRARY_PATH", raising=False)
    monkeypatch.setenv("NISIM_VIRTUAL_TIME", "1")
    monkeypatch.setenv("NISIM_TRACE", str(tmp_path / "nicaiu.trace"))
    monkeypatch.setenv("D2KSIM_TRACE", str(tmp_path / "d2kdask.trace"))
    voltkit.use_folder(BIN)
    return voltkit


@pytest.fixture
def without_numpy(kit, monkeypatch):
    """The package as it is where numpy is not installed."""
    samples = importlib.import_module("voltkit._samples")
    monkeypatch.setitem(sys.modules, "numpy", None)
    importlib.reload(samples)
    yield kit
    monkeypatch.undo()
    importlib.reload(samples)


@pytest.fixture(params=["numpy", "array"])
def flavour(kit, request):
    """The package with numpy, and as it is where numpy is not installed."""
    if request.param == "numpy":
        pytest.importorskip("numpy")
    else:
        request.getfixturevalue("without_numpy")
    return request.param


def traced_calls(path):
    """The function names a stand-in's trace file holds, in order."""
    return [call.function if call else "(unreadable)" for call in read_trace_file(path)]


def python_environment(path_entries=(), **settings):
    """A child Python's environment: the package's paths, no stand-in or
    library-path setting of the caller's, then `settings` (None: unset)."""
    env = environment_without_standin_settings(also=("VOLTKIT_LIBRARY_PATH", "LD_LIBRARY_PATH"))
    env.update(PYTHONPATH=os.pathsep.join(path_entries), PYTHONDONTWRITEBYTECODE="1")
    env.update({name: value for name, value in settings.items() if value is not None})
    return env


def run_python(code, cwd, path_entries=(), python=sys.executable, **settings):
    """Runs `code` in a fresh interpreter: its standard output as lines, and
    its standard error as bytes."""
    done = subprocess.run([python, "-c", code], cwd=cwd, capture_output=True, timeout=300,
                          env=python_environment(path_entries, **settings))
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    return done.stdout.decode().splitlines(), done.stderr
