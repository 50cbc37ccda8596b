"""Ctrl-C: SIGINT to a child Python that is acquiring in real time, during
acquire(), during an Acquisition's iteration, and during a run without
end's iteration and its read_into() loop. The child must end within
1 s of the signal after handling KeyboardInterrupt and making one more
acquisition, and the stand-in's trace must show the interrupted task
cleared, then the next one run."""
import os

import pytest

from conftest import SOURCE, python_environment, traced_calls

from interrupting import CHILD, interrupt_child

ACQUISITIONS = {
    "acquire": "voltkit.acquire(1000.0, 60000)",
    "iteration": "with voltkit.Acquisition(1000.0, 60000) as run:\n        for piece in run: pass",
    "without_end": "with voltkit.Acquisition(1000.0) as run:\n        for piece in run: pass",
    "read_into": "from array import array\n    room = array('d', [0.0]) * 100\n"
                 "    with voltkit.Acquisition(1000.0) as run:\n"
                 "        while run.read_into(room): pass",
}


@pytest.mark.parametrize("acquisition", sorted(ACQUISITIONS))
def test_ctrl_c_cancels_clears_and_the_next_acquisition_works(tmp_path, acquisition):
    trace = tmp_path / "nicaiu.trace"
    ended = interrupt_child(CHILD.format(acquisition=ACQUISITIONS[acquisition]),
                            os.environ["VOLTKIT_TEST_BIN"],
                            python_environment([SOURCE], NISIM_TRACE=str(trace)), trace)
    assert (ended.status, ended.output.split(), ended.errors) == (0, ["interrupted", "10"], b"")
    assert ended.seconds_to_exit < 1.0
    calls = traced_calls(trace)
    first_clear = calls.index("DAQmxClearTask")
    assert calls[first_clear + 1] == "DAQmxCreateTask" and calls[-1] == "DAQmxClearTask"
    assert calls.count("DAQmxCreateTask") == calls.count("DAQmxClearTask") == 2
