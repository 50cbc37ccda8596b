"""voltkit.Acquisition without end, in the stand-in's virtual time: the
pieces joined are the documented waveform sample for sample, however the
run is asked for and until its duration; a break, cancel() from the loop
and from another thread end it, the task cleared; read_into() fills the
caller's array('d') (or numpy array) and allocates nothing per piece;
overruns scripted at the start, the middle and the end, gone past with a
SamplesLostWarning or ended with a SamplesLostError, the samples before
kept; an unplugged device ends it with the driver's error; misuse
refused."""
import math
import os
import re
import threading
import tracemalloc
import warnings
from array import array

import pytest

from conftest import read_trace_file, simulated_sample, traced_calls

RATE = 1000.0
# The stand-in's continuous sample mode, as the timing call gives it.
CONTINUOUS_MODE = "10123"


def waveform(samples, channels=(0,)):
    """The documented scans of `samples` (their numbers), ±5 V."""
    return [[simulated_sample(c, k, RATE, 5.0) for c in channels] for k in samples]


def rows(piece):
    """A piece's scans as lists, numpy's or array('d')'s."""
    return piece.tolist() if hasattr(piece, "tolist") else [list(scan) for scan in piece]


def assert_cleared_once():
    """The run's one task was continuous, and cleared last."""
    calls = read_trace_file(os.environ["NISIM_TRACE"])
    names = [call.function for call in calls]
    assert names.count("DAQmxCreateTask") == 1 and names[-1] == "DAQmxClearTask"
    timing = [call for call in calls if call.function == "DAQmxCfgSampClkTiming"]
    assert [call.args[4] for call in timing] == [CONTINUOUS_MODE]


# Each way of asking for a run without end.
WITHOUT_END = {
    "no_count": {},
    "continuous": {"continuous": True},
    "samples_0": {"samples": 0},
}


@pytest.mark.parametrize("asked", WITHOUT_END.values(), ids=WITHOUT_END.keys())
def test_a_run_without_end_is_the_waveform_until_its_duration(kit, flavour, asked):
    # ceil(2.5005 s x 1000 S/s): the duration's last part-sample counts.
    with kit.Acquisition(RATE, channels="Dev1/ai1:2", duration=2.5005, **asked) as run:
        assert run.setting("samples") == 0
        joined = [scan for piece in run for scan in rows(piece)]
        assert (run.samples_read, run.samples_lost) == (2501, 0)
    assert joined == waveform(range(2501), (1, 2))
    assert (run.samples_read, run.samples_lost) == (2501, 0)
    assert_cleared_once()


def test_the_pieces_of_a_run_without_end_are_a_tenth_of_a_second_or_as_asked(kit):
    with kit.Acquisition(RATE, duration=1.0) as run:
        assert {len(piece) for piece in run} == {100}
    with kit.Acquisition(RATE, duration=1.0, piece_scans=7) as run:
        assert max(len(piece) for piece in run) == 7


def cancelled_in_the_loop(run):
    scans = []
    for piece in run:
        scans += rows(piece)
        if len(scans) >= 1234:
            run.cancel()
    return scans


def cancelled_from_a_thread(run):
    scans = []
    threading.Timer(0.2, run.cancel).start()
    for piece in run:
        scans += rows(piece)
    return scans


def broken_off(run):
    scans = []
    for piece in run:
        scans += rows(piece)
        if len(scans) >= 1234:
            break
    return scans


ENDINGS = [cancelled_in_the_loop, cancelled_from_a_thread, broken_off]


@pytest.mark.parametrize("ending", ENDINGS, ids=[ending.__name__ for ending in ENDINGS])
def test_a_cancel_or_a_break_ends_the_run_and_leaving_clears_it(kit, ending):
    with kit.Acquisition(RATE) as run:
        scans = ending(run)
        read = run.samples_read
    # Every sample read was handed out, none twice.
    assert len(scans) == read >= 1234
    assert scans == waveform(range(read))
    assert_cleared_once()


def test_read_into_an_array_fills_it_in_place_with_the_waveform(kit):
    room = array("d", [math.nan]) * (2 * 150)
    address = room.buffer_info()
    scans = []
    with kit.Acquisition(RATE, channels="Dev1/ai0:1", duration=1.0) as run:
        while True:
            read = run.read_into(room)
            assert room.buffer_info() == address
            if not read:
                break
            assert 0 < read <= 150
            scans += [list(room[2 * s:2 * s + 2]) for s in range(read)]
        assert run.read_into(room) == 0
    assert scans == waveform(range(1000), (0, 1))
    assert_cleared_once()


def test_read_into_a_numpy_array_fills_its_rows_in_place(kit):
    numpy = pytest.importorskip("numpy")
    room = numpy.full((150, 2), numpy.nan)
    address = room.ctypes.data
    scans = []
    with kit.Acquisition(RATE, channels="Dev1/ai0:1", duration=1.0) as run:
        while True:
            read = run.read_into(room)
            assert room.ctypes.data == address and room.shape == (150, 2)
            if not read:
                break
            scans += room[:read].tolist()
    assert scans == waveform(range(1000), (0, 1))


def test_read_into_allocates_nothing_per_piece(kit):
    # Pieces of 320 kB: one piece's copy would show far above the bound.
    channels, scans = 4, 10000
    room = array("d", [0.0]) * (channels * scans)
    with kit.Acquisition(100000.0, channels="Dev1/ai0:3", duration=10.0) as run:
        run.read_into(room)
        tracemalloc.start()
        try:
            pieces = 0
            while run.read_into(room):
                pieces += 1
            allocated, peak = tracemalloc.get_traced_memory()
        finally:
            tracemalloc.stop()
        assert run.samples_read == 1000000
    assert pieces >= 10
    assert peak < 16384, f"{peak} bytes at the peak over {pieces} pieces"
    assert allocated < 4096


def test_the_iteration_allocates_each_piece(kit):
    # The bound above does catch a piece's copy.
    with kit.Acquisition(100000.0, channels="Dev1/ai0:3", duration=1.0,
                         piece_scans=10000) as run:
        tracemalloc.start()
        try:
            for _ in run:
                pass
            peak = tracemalloc.get_traced_memory()[1]
        finally:
            tracemalloc.stop()
    assert peak > 16384


def test_the_counts_stay_exact_past_what_a_32_bit_count_holds(kit):
    # 2^31 + 100 samples at the stand-in's fastest rate, in virtual time.
    count, rate = 2**31 + 100, 250000.0
    room = array("d", [0.0]) * 1000000
    handed_out = last = 0
    with kit.Acquisition(rate, duration=count / rate) as run:
        while True:
            scans = run.read_into(room)
            if not scans:
                break
            handed_out, last = handed_out + scans, room[scans - 1]
        assert run.samples_read == run.setting("samples_read") == handed_out == count
    assert last == simulated_sample(0, count - 1, rate, 5.0)
    assert run.samples_read == count


DOUBLES = array("d", [0.0]) * 8
# (case, the buffer, the exception, what its text says)
NOT_ROOM = [
    ("floats", array("f", [0.0]) * 8, TypeError,
     "read_into needs a buffer of doubles (array('d'), a float64 numpy array), not one of "
     "format 'f'"),
    ("bytes", bytearray(64), TypeError,
     "read_into needs a buffer of doubles (array('d'), a float64 numpy array), not one of "
     "format 'B'"),
    ("read_only", memoryview(DOUBLES).toreadonly(), TypeError,
     "read_into needs a writable, contiguous buffer"),
    ("every_other", memoryview(DOUBLES)[::2], TypeError,
     "read_into needs a writable, contiguous buffer"),
    ("a_list", [0.0] * 8, TypeError,
     "read_into needs an array('d') or a float64 numpy array, not list"),
    ("less_than_a_scan", array("d", [0.0]), ValueError,
     "the buffer holds 1 values, less than one scan of 2"),
]


@pytest.mark.parametrize("room, kind, text", [case[1:] for case in NOT_ROOM],
                         ids=[case[0] for case in NOT_ROOM])
def test_read_into_refuses_what_is_no_room_for_a_scan(kit, room, kind, text):
    with kit.Acquisition(RATE, channels="Dev1/ai0:1", duration=1.0) as run:
        with pytest.raises(kind) as refused:
            run.read_into(room)
        assert str(refused.value) == text
        assert run.samples_read == 0
    assert "DAQmxReadAnalogF64" not in traced_calls(os.environ["NISIM_TRACE"])


def test_read_into_refuses_a_numpy_array_it_cannot_fill(kit):
    numpy = pytest.importorskip("numpy")
    read_only = numpy.zeros(8)
    read_only.setflags(write=False)
    with kit.Acquisition(RATE, channels="Dev1/ai0:1", duration=1.0) as run:
        for room in (numpy.zeros((10, 4))[:, ::2], numpy.zeros(8, dtype=numpy.float32),
                     read_only):
            with pytest.raises(TypeError, match="read_into needs"):
                run.read_into(room)


def test_read_into_outside_the_block_is_refused(kit):
    run = kit.Acquisition(RATE, duration=1.0)
    with pytest.raises(RuntimeError, match="with block"):
        run.read_into(array("d", [0.0]))
    with run:
        pass
    with pytest.raises(RuntimeError, match="with block"):
        run.read_into(array("d", [0.0]))


# Where the scripted overrun comes in a run of 3000 samples per channel:
# (N, LOST).
OVERRUNS = {"start": (0, 250), "middle": (1234, 500), "end": (2990, 10)}


def pieces_and_warnings(run):
    """The run's pieces, each with the warnings issued before it came."""
    taken = []
    with warnings.catch_warnings(record=True) as issued:
        warnings.simplefilter("always")
        for piece in run:
            taken.append((rows(piece), len(issued)))
        return taken, list(issued)


@pytest.mark.parametrize("first, lost", OVERRUNS.values(), ids=OVERRUNS.keys())
def test_an_overrun_gone_past_is_a_warning_between_the_pieces(kit, monkeypatch, first, lost):
    monkeypatch.setenv("NISIM_OVERFLOW_AFTER", f"{first}:{lost}")
    with kit.Acquisition(RATE, duration=3.0, on_overrun="continue") as run:
        taken, issued = pieces_and_warnings(run)
        assert run.setting("gap_count") == 1
        assert (run.samples_read, run.samples_lost) == (3000 - lost, lost)
    # The samples lost are the waveform's own: after the gap it goes on.
    assert [scan for piece, _ in taken for scan in piece] == \
        waveform(list(range(first)) + list(range(first + lost, 3000)))
    (gap,) = issued
    assert gap.category is kit.SamplesLostWarning
    warned = gap.message
    assert (warned.status, warned.samples_lost, warned.after_sample) == (900001, lost, first)
    said = re.fullmatch(rf"acquisition warning 900001: Wavegrab: {lost} samples per channel "
                        rf"lost after sample {first} \((\S+) s\)", str(warned))
    assert said and abs(float(said.group(1)) - warned.seconds) < 1e-6 and warned.seconds >= 0
    # No piece spans the gap, and the warning comes before the first after it.
    ends = [0]
    for piece, _ in taken:
        ends.append(ends[-1] + len(piece))
    assert first in ends
    told = [count for (_, count), end in zip(taken, ends[1:]) if end > first]
    assert all(count == 1 for count in told)
    assert all(count == 0 for (_, count), end in zip(taken, ends[1:]) if end <= first)
    assert gap.filename == __file__
    assert_cleared_once()


@pytest.mark.parametrize("first, lost", OVERRUNS.values(), ids=OVERRUNS.keys())
def test_an_overrun_that_stops_the_run_keeps_the_samples_before_it(kit, monkeypatch, first, lost):
    monkeypatch.setenv("NISIM_OVERFLOW_AFTER", f"{first}:{lost}")
    taken = []
    with pytest.raises(kit.SamplesLostError) as raised:
        with kit.Acquisition(RATE, duration=3.0) as run:
            for piece in run:
                taken += rows(piece)
    assert taken == waveform(range(first))
    stopped = raised.value
    assert (stopped.status, stopped.samples_read, stopped.after_sample, stopped.samples_lost) == \
        (-200279, first, first, lost)
    assert stopped.source.startswith("DAQmxReadAnalogF64: ")
    assert (run.samples_read, run.samples_lost) == (first, lost)
    assert_cleared_once()


def test_every_gap_is_told_and_the_samples_after_it_are_the_waveforms_own(kit, monkeypatch):
    # A stall of 30 s overflows the driver's buffer of 10 s at its next read;
    # an overwrite is scripted further on, in the waveform's numbering.
    monkeypatch.setenv("NISIM_STALL_AFTER", "500:30")
    monkeypatch.setenv("NISIM_OVERFLOW_AFTER", "40000:700")
    with kit.Acquisition(RATE, duration=50.0, on_overrun="continue") as run:
        taken, issued = pieces_and_warnings(run)
        assert run.setting("gap_count") == 2
        lost = run.samples_lost
    stall, scripted = (warning.message for warning in issued)
    assert stall.after_sample >= 500 and stall.samples_lost > 0
    assert (scripted.after_sample, scripted.samples_lost) == (40000 - stall.samples_lost, 700)
    assert lost == stall.samples_lost + 700
    ends = stall.after_sample + stall.samples_lost
    assert [scan for piece, _ in taken for scan in piece] == \
        waveform(list(range(stall.after_sample)) + list(range(ends, 40000))
                 + list(range(40700, 50000)))


def test_an_overrun_stops_read_into_as_it_stops_the_iteration(kit, monkeypatch):
    monkeypatch.setenv("NISIM_OVERFLOW_AFTER", "1234:500")
    room = array("d", [0.0]) * 100
    read = 0
    with kit.Acquisition(RATE, duration=3.0, on_overrun="stop") as run:
        with pytest.raises(kit.SamplesLostError) as raised:
            while True:
                read += run.read_into(room)
    assert read == raised.value.after_sample == 1234
    assert raised.value.samples_lost == 500


def test_a_warning_made_an_error_keeps_the_samples_before_the_gap(kit, monkeypatch):
    monkeypatch.setenv("NISIM_OVERFLOW_AFTER", "1234:500")
    taken = []
    with warnings.catch_warnings():
        warnings.simplefilter("error", kit.SamplesLostWarning)
        with kit.Acquisition(RATE, duration=3.0, on_overrun="continue") as run:
            with pytest.raises(kit.SamplesLostWarning) as raised:
                for piece in run:
                    taken += rows(piece)
            # The run itself goes on after the gap.
            room = array("d", [0.0]) * 100
            assert run.read_into(room) > 0
            assert list(room[:1]) == [simulated_sample(0, 1734, RATE, 5.0)]
    assert taken == waveform(range(1234))
    assert raised.value.after_sample == 1234


# Where the device is unplugged in a run of 3000 samples per channel.
UNPLUGGED = {"start": 0, "middle": 1234, "end": 2999}


@pytest.mark.parametrize("first", UNPLUGGED.values(), ids=UNPLUGGED.keys())
def test_an_unplugged_device_ends_the_run_with_the_drivers_error(kit, monkeypatch, first):
    monkeypatch.setenv("NISIM_UNPLUG_AFTER", str(first))
    taken = []
    with pytest.raises(kit.AcquisitionError) as raised:
        with kit.Acquisition(RATE, duration=3.0, on_overrun="continue") as run:
            for piece in run:
                taken += rows(piece)
    assert type(raised.value) is kit.AcquisitionError
    assert (raised.value.status, raised.value.samples_read) == (-50405, first)
    assert raised.value.source.startswith("DAQmxReadAnalogF64: ")
    assert taken == waveform(range(first))
    assert run.samples_lost == 0
    assert traced_calls(os.environ["NISIM_TRACE"])[-1] == "DAQmxClearTask"


# (arguments, the exception, what its text says)
MISUSE = [
    ({"count": 10, "continuous": True}, TypeError,
     "continuous=True is a run without end: give it no count (or samples)"),
    ({"samples": 10, "continuous": True}, TypeError,
     "continuous=True is a run without end: give it no count (or samples)"),
    ({"continuous": False}, TypeError,
     "count (or samples) must be given: the samples per channel"),
    ({"continuous": 1}, TypeError, "continuous must be a bool, not int"),
]


@pytest.mark.parametrize("arguments, kind, text", MISUSE,
                         ids=["count", "samples", "continuous_false", "continuous_1"])
def test_a_count_and_continuous_together_are_refused_before_any_driver_call(
        kit, arguments, kind, text):
    with pytest.raises(kind) as refused:
        kit.Acquisition(RATE, **arguments)
    assert str(refused.value) == text
    assert traced_calls(os.environ["NISIM_TRACE"]) == []


def test_acquire_takes_no_run_without_end(kit):
    with pytest.raises(ValueError, match="run without end"):
        kit.acquire(RATE, samples=0)
    assert traced_calls(os.environ["NISIM_TRACE"]) == []
