"""What the voltkit tests share: the package from the source tree, the kit's
native libraries from the build (VOLTKIT_TEST_BIN), the stand-ins' settings,
and the simulated devices' values, computed as the stand-ins compute them."""
import os
import subprocess
import sys

import pytest

SOURCE = os.environ["VOLTKIT_SOURCE"]
BIN = os.environ["VOLTKIT_TEST_BIN"]
sys.path.insert(0, SOURCE)
sys.path.insert(0, os.path.join(os.path.dirname(__file__), os.pardir, "support"))

import voltkit  # noqa: E402  (found through the paths above)
from kit_support import (  # noqa: E402,F401
    REPORT_HEADING, STANDIN_PREFIXES, read_trace_file, simulated_sample)


@pytest.fixture
def kit(monkeypatch, tmp_path):
    """The package on the build's libraries, the stand-ins at their defaults
    in virtual time, with fresh traces (a new text restarts their counts)."""
    for name in list(os.environ):
        if name.startswith(STANDIN_PREFIXES):
            monkeypatch.delenv(name)
    monkeypatch.setenv("NISIM_VIRTUAL_TIME", "1")
    monkeypatch.setenv("NISIM_TRACE", str(tmp_path / "nicaiu.trace"))
    monkeypatch.setenv("D2KSIM_TRACE", str(tmp_path / "d2kdask.trace"))
    voltkit.use_folder(BIN)
    return voltkit


def traced_calls(path):
    """The function names a stand-in's trace file holds, in order."""
    return [call.function if call else "(unreadable)" for call in read_trace_file(path)]


def run_python(code, cwd, path_entries=(), python=sys.executable):
    """Runs `code` in a fresh interpreter: its standard output as lines, and
    its standard error as bytes (the library's report there is GBK)."""
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(path_entries), PYTHONDONTWRITEBYTECODE="1")
    done = subprocess.run([python, "-c", code], cwd=cwd, env=env, capture_output=True,
                          timeout=300)
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    return done.stdout.decode().splitlines(), done.stderr


