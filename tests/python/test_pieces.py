"""voltkit.Acquisition, piece by piece, against the stand-ins: the pieces
(scans x channels) joined are the run, for pieces of 1, 7 and 4096 scans,
with numpy and without; progress; cancel from another thread; the task
cleared when the block is left on every path, and when an Acquisition
never left is collected or the interpreter exits; a driver error in the
run; misuse refused."""
import gc
import os
import threading
import time

import pytest

from conftest import BIN, SOURCE, run_python, simulated_sample, traced_calls

RATE = 1000.0


def scans(count, channels):
    return [[simulated_sample(c, k, RATE, 5.0) for c in channels] for k in range(count)]


def joined(pieces, numpy_pieces):
    rows = []
    for piece in pieces:
        if numpy_pieces:
            assert piece.ndim == 2 and piece.shape[1] == 2
            rows += piece.tolist()
        else:
            assert all(row.typecode == "d" and len(row) == 2 for row in piece)
            rows += [list(row) for row in piece]
    return rows


@pytest.mark.parametrize("piece_scans", [1, 7, 4096])
def test_the_pieces_joined_are_the_run(kit, flavour, piece_scans):
    count = 300
    with kit.Acquisition(RATE, count, channels="Dev1/ai1:2", piece_scans=piece_scans) as run:
        assert run.channels == ("Dev1/ai1", "Dev1/ai2")
        pieces = list(run)
        assert run.samples_read == count
    assert all(len(piece) <= piece_scans for piece in pieces)
    assert joined(pieces, flavour == "numpy") == scans(count, [1, 2])
    assert run.samples_read == count
    assert traced_calls(os.environ["NISIM_TRACE"]).count("DAQmxClearTask") == 1


def test_cancel_from_another_thread_ends_the_iteration(kit, monkeypatch):
    monkeypatch.delenv("NISIM_VIRTUAL_TIME")
    with kit.Acquisition(RATE, 60000) as run:
        threading.Timer(0.3, run.cancel).start()
        started = time.monotonic()
        pieces = list(run)
        took = time.monotonic() - started
    # A 60 s run ends within a few seconds, with what arrived handed out.
    assert took < 5.0
    arrived = sum(len(piece) for piece in pieces)
    assert 0 < arrived < 60000 and arrived == run.samples_read
    assert traced_calls(os.environ["NISIM_TRACE"])[-1] == "DAQmxClearTask"


def test_leaving_the_block_by_an_exception_clears_the_task(kit):
    with pytest.raises(ZeroDivisionError):
        with kit.Acquisition(RATE, 1000, piece_scans=10) as run:
            for _ in run:
                1 / 0
    calls = traced_calls(os.environ["NISIM_TRACE"])
    assert calls.count("DAQmxCreateTask") == calls.count("DAQmxClearTask") == 1
    assert calls[-1] == "DAQmxClearTask"


def test_a_driver_error_ends_the_iteration_with_the_samples_so_far(kit, monkeypatch):
    monkeypatch.setenv("NISIM_SHORT_READ", "10")
    monkeypatch.setenv("NISIM_FAIL", "DAQmxReadAnalogF64=-200279@3")
    pieces = []
    with pytest.raises(kit.AcquisitionError) as raised:
        with kit.Acquisition(RATE, 100, piece_scans=50) as run:
            for piece in run:
                pieces.append(piece)
    assert raised.value.status == -200279
    assert raised.value.source.startswith("DAQmxReadAnalogF64: ")
    assert raised.value.samples_read == sum(len(piece) for piece in pieces)
    assert traced_calls(os.environ["NISIM_TRACE"])[-1] == "DAQmxClearTask"


def test_a_read_without_samples_ends_the_iteration_with_an_error(kit, monkeypatch):
    monkeypatch.setenv("NISIM_SHORT_READ", "0")
    pieces = []
    with pytest.raises(kit.AcquisitionError) as raised:
        with kit.Acquisition(RATE, 100, channels="Dev1/ai0:1") as run:
            pieces.extend(run)
    assert pieces == []
    assert (raised.value.status, raised.value.source, raised.value.samples_read) == (
        -900012, "DAQmxReadAnalogF64: the driver reported success but delivered no samples "
        "(0 of 100 per channel read)", 0)
    assert traced_calls(os.environ["NISIM_TRACE"])[-1] == "DAQmxClearTask"


def test_a_run_that_cannot_start_is_refused_on_entering(kit, monkeypatch):
    monkeypatch.setenv("NISIM_FAIL", "DAQmxStartTask=-200019")
    with pytest.raises(kit.AcquisitionError) as raised:
        with kit.Acquisition(RATE, 100):
            pytest.fail("the block ran")
    assert raised.value.status == -200019
    assert traced_calls(os.environ["NISIM_TRACE"])[-1] == "DAQmxClearTask"


def test_misuse_is_refused(kit):
    run = kit.Acquisition(RATE, 10)
    with pytest.raises(RuntimeError, match="with block"):
        iter(run)
    with run:
        with pytest.raises(RuntimeError, match="started already"):
            run.__enter__()
        list(run)
    with pytest.raises(RuntimeError, match="with block"):
        iter(run)
    with pytest.raises(ValueError, match="piece_scans"):
        kit.Acquisition(RATE, 10, piece_scans=0)


# The stand-in's calls of a run that is entered, then stopped and cleared.
STARTED_AND_CLEARED = ["DAQmxCreateTask", "DAQmxCreateAIVoltageChan", "DAQmxCfgSampClkTiming",
                       "DAQmxStartTask", "DAQmxStopTask", "DAQmxClearTask"]


def entered_and_dropped(kit):
    kit.Acquisition(RATE, 100000).__enter__()


def entered_in_a_cycle(kit):
    # Only the cycle collector frees it.
    run = kit.Acquisition(RATE, 100000)
    run.itself = run
    run.__enter__()


@pytest.mark.parametrize("abandon", [entered_and_dropped, entered_in_a_cycle],
                         ids=["dropped", "in_a_cycle"])
def test_an_acquisition_collected_inside_its_block_frees_its_channel(kit, abandon):
    abandon(kit)
    gc.collect()
    # The same channel again, which a task left running would keep reserved.
    assert list(kit.acquire(RATE, 10)) == [simulated_sample(0, k, RATE, 5.0) for k in range(10)]
    calls = traced_calls(os.environ["NISIM_TRACE"])
    assert calls[:len(STARTED_AND_CLEARED)] == STARTED_AND_CLEARED
    assert calls.count("DAQmxCreateTask") == calls.count("DAQmxClearTask") == 2


# A child that exits with an Acquisition it never left, held by a global.
OPEN_AT_EXIT = {
    "entered": "run = voltkit.Acquisition(1000.0, 100000)\nrun.__enter__()",
    "iterating": "run = voltkit.Acquisition(1000.0, 100000)\nrun.__enter__()\n"
                 "pieces = iter(run)\nnext(pieces)",
}


@pytest.mark.parametrize("code", OPEN_AT_EXIT.values(), ids=OPEN_AT_EXIT.keys())
def test_an_acquisition_open_at_exit_is_cleared(tmp_path, code):
    trace = tmp_path / "child.trace"
    lines, errors = run_python(f"import voltkit\nvoltkit.use_folder({BIN!r})\n{code}\n"
                               "print('exiting')", cwd=tmp_path, path_entries=[SOURCE],
                               NISIM_VIRTUAL_TIME="1", NISIM_TRACE=str(trace))
    assert (lines, errors) == (["exiting"], b"")
    calls = traced_calls(trace)
    assert calls[-2:] == ["DAQmxStopTask", "DAQmxClearTask"]
    assert calls.count("DAQmxCreateTask") == calls.count("DAQmxClearTask") == 1
