"""What the voltkit tests share: the package from the source tree, the kit's
native libraries from the build (VOLTKIT_TEST_BIN), the stand-ins' settings,
and the simulated devices' values, computed as the stand-ins compute them."""
import math
import os
import subprocess
import sys

import pytest

SOURCE = os.environ["VOLTKIT_SOURCE"]
BIN = os.environ["VOLTKIT_TEST_BIN"]
sys.path.insert(0, SOURCE)
sys.path.insert(0, os.path.join(os.path.dirname(__file__), os.pardir, "support"))

import voltkit  # noqa: E402  (found through the paths above)
from kit_support import REPORT_HEADING, STANDIN_PREFIXES, read_trace_file  # noqa: E402,F401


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


def _splitmix64(x):
    mask = (1 << 64) - 1
    z = (x + 0x9E3779B97F4A7C15) & mask
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & mask
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & mask
    return z ^ (z >> 31)


def simulated_sample(channel, k, rate, volts):
    """Sample k of channel aiC at `rate` on a ±`volts` range (nicaiu stand-in)."""
    x = (k / rate) * 10.0
    p = x - math.floor(x)
    q = 2.0 * p
    s = 4.0 * q * (1.0 - q) if q < 1.0 else -4.0 * (q - 1.0) * (2.0 - q)
    h = _splitmix64((channel << 32) | k)
    noise = ((h >> 11) * 2.0**-53 - 0.5) * 0.002
    return min(max((1.0 + 0.5 * channel) * s + noise, -volts), volts)
