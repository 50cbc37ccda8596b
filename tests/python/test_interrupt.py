"""Ctrl-C: SIGINT to a child Python that is acquiring in real time, during
acquire() and during an Acquisition's iteration. The child must end within
1 s of the signal after handling KeyboardInterrupt and making one more
acquisition, and the stand-in's trace must show the interrupted task
cleared, then the next one run."""
import os
import signal
import subprocess
import sys
import time

import pytest

from conftest import SOURCE, python_environment, traced_calls

CHILD = """
import sys, voltkit
voltkit.use_folder(sys.argv[1])
try:
    {acquisition}
except KeyboardInterrupt:
    print("interrupted", flush=True)
print(len(voltkit.acquire(1000.0, 10)))
"""
ACQUISITIONS = {
    "acquire": "voltkit.acquire(1000.0, 60000)",
    "iteration": "with voltkit.Acquisition(1000.0, 60000) as run:\n        for piece in run: pass",
}


@pytest.mark.parametrize("acquisition", sorted(ACQUISITIONS))
def test_ctrl_c_cancels_clears_and_the_next_acquisition_works(tmp_path, acquisition):
    trace = tmp_path / "nicaiu.trace"
    child = subprocess.Popen(
        [sys.executable, "-c", CHILD.format(acquisition=ACQUISITIONS[acquisition]),
         os.environ["VOLTKIT_TEST_BIN"]],
        cwd=tmp_path, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        env=python_environment([SOURCE], NISIM_TRACE=str(trace)))
    try:
        # Interrupted once the run has started and read for a while.
        deadline = time.monotonic() + 60
        while "DAQmxReadAnalogF64" not in traced_calls(trace):
            assert time.monotonic() < deadline and child.poll() is None
            time.sleep(0.05)
        time.sleep(0.3)
        child.send_signal(signal.SIGINT)
        interrupted = time.monotonic()
        out, err = child.communicate(timeout=30)
        took = time.monotonic() - interrupted
    finally:
        child.kill()
        child.wait()
    assert (child.returncode, out.decode().split(), err) == (0, ["interrupted", "10"], b"")
    assert took < 1.0
    calls = traced_calls(trace)
    first_clear = calls.index("DAQmxClearTask")
    assert calls[first_clear + 1] == "DAQmxCreateTask" and calls[-1] == "DAQmxClearTask"
    assert calls.count("DAQmxCreateTask") == calls.count("DAQmxClearTask") == 2
