"""voltkit.acquire on the configurable acquisition, against the stand-ins:
channel expressions (one, ranges either way, lists, several devices) and
the shapes they give, the input ranges, time-outs with the samples that
arrived kept in place, runs longer than VoltBurst's 10 s, and the
arguments refused before any driver call (by acquire and Acquisition); how a
failed run is told."""
import math
import os

import pytest

from conftest import simulated_sample, traced_calls

RATE = 1000.0


def channel_values(channel, count, volts=5.0, rate=RATE):
    return [simulated_sample(channel, k, rate, volts) for k in range(count)]


def rows_of(result, flavour):
    """The result's rows as lists, checking the type each flavour gives."""
    if flavour == "numpy":
        assert result.ndim == 2
        return result.tolist()
    assert isinstance(result, list)
    assert all(row.typecode == "d" for row in result)
    return [list(row) for row in result]


# (case, devices, expression, the channels' numbers in the order acquired)
EXPRESSIONS = [
    ("range", None, "Dev1/ai0:2", [0, 1, 2]),
    ("descending", None, "Dev1/ai3:1", [3, 2, 1]),
    ("list", None, "Dev1/ai0, Dev1/ai5", [0, 5]),
    ("mixed", "Dev1:8,Dev2:4", "Dev2/ai1, Dev1/ai3:2", [1, 3, 2]),
]


@pytest.mark.parametrize("devices, expression, channels", [case[1:] for case in EXPRESSIONS],
                         ids=[case[0] for case in EXPRESSIONS])
def test_several_channels_give_one_row_each(kit, monkeypatch, flavour, devices, expression,
                                            channels):
    if devices:
        monkeypatch.setenv("NISIM_DEVICES", devices)
    rows = rows_of(kit.acquire(RATE, 50, channels=expression), flavour)
    assert rows == [channel_values(c, 50) for c in channels]


def test_one_channel_named_by_a_range_is_one_row(kit):
    assert list(kit.acquire(RATE, 20, channels="Dev1/ai2:2")) == channel_values(2, 20)


@pytest.mark.parametrize("low, high, device_range", [
    (-1.0, 1.0, 1.0), (-10.0, 10.0, 10.0), (-0.2, 0.2, 0.2), (-0.5, 0.5, 1.0)])
def test_the_range_chooses_the_devices_range(kit, low, high, device_range):
    rows = kit.acquire(RATE, 30, channels="Dev1/ai0:3", min_volts=low, max_volts=high)
    assert [list(row) for row in rows] == [channel_values(c, 30, device_range) for c in range(4)]


# (case, settings, arguments beyond rate and count, the operation that fails)
REFUSED_BY_THE_DRIVER = [
    ("range_beyond_10_volts", {}, {"min_volts": -11.0, "max_volts": 11.0},
     "DAQmxCreateAIVoltageChan"),
    ("no_such_channel", {}, {"channels": "Dev1/ai8"}, "DAQmxCreateAIVoltageChan"),
    ("no_such_device", {}, {"channels": "Dev9/ai0"}, "DAQmxCreateAIVoltageChan"),
]


@pytest.mark.parametrize("settings, arguments, operation",
                         [case[1:] for case in REFUSED_BY_THE_DRIVER],
                         ids=[case[0] for case in REFUSED_BY_THE_DRIVER])
def test_what_the_driver_refuses_is_an_acquisition_error(kit, monkeypatch, settings, arguments,
                                                         operation):
    with pytest.raises(kit.AcquisitionError) as raised:
        kit.acquire(RATE, 10, **arguments)
    assert raised.value.status < 0 and raised.value.source.startswith(operation + ": ")
    assert raised.value.samples_read == 0
    assert "DAQmxClearTask" in traced_calls(os.environ["NISIM_TRACE"])


# (case, settings, arguments beyond rate and count, status, source, samples
# per channel read)
TOLD = [
    ("read_without_samples", {"NISIM_SHORT_READ": "0"}, {"channels": "Dev1/ai0:1"}, -900012,
     "DAQmxReadAnalogF64: the driver reported success but delivered no samples "
     "(0 of 100 per channel read)", 0),
    ("whole_run_time_out", {}, {"rate": 100.0, "count": 1000, "timeout": 0.5}, -200284,
     "DAQmxReadAnalogF64: the acquisition timed out after 0.5 s "
     "(50 of 1000 samples per channel read)", 50),
    ("error_without_driver_text",
     {"NISIM_FAIL": "DAQmxStartTask=-200279,DAQmxGetExtendedErrorInfo=-200604"}, {}, -200279,
     "DAQmxStartTask: status -200279 (the driver gave no text)", 0),
]


@pytest.mark.parametrize("settings, arguments, status, source, read",
                         [case[1:] for case in TOLD], ids=[case[0] for case in TOLD])
def test_a_failed_run_says_how_it_ended(kit, monkeypatch, settings, arguments, status, source,
                                        read):
    for name, value in settings.items():
        monkeypatch.setenv(name, value)
    arguments = dict({"rate": RATE, "count": 100}, **arguments)
    with pytest.raises(kit.AcquisitionError) as raised:
        kit.acquire(**arguments)
    error = raised.value
    assert (error.status, error.source, error.samples_read) == (status, source, read)
    assert str(error) == f"acquisition error {status}: {source}"
    values = [error.samples] if "channels" not in arguments else error.samples
    for c, row in enumerate(values):
        assert list(row[:read]) == channel_values(c, read, rate=arguments["rate"])
        assert all(math.isnan(v) for v in row[read:])


@pytest.mark.parametrize("channels", [1, 4], ids=["one_channel", "four_channels"])
def test_a_time_out_keeps_the_samples_that_arrived_in_place(kit, monkeypatch, channels):
    monkeypatch.delenv("NISIM_VIRTUAL_TIME")
    count = 20000
    with pytest.raises(kit.AcquisitionError) as raised:
        kit.acquire(RATE, count, channels=f"Dev1/ai0:{channels - 1}", timeout=0.5)
    error = raised.value
    # Half a second of a 20 s run, with a wide margin for a busy machine.
    assert 50 <= error.samples_read <= 5000
    rows = [list(error.samples)] if channels == 1 else [list(row) for row in error.samples]
    for c, row in enumerate(rows):
        assert len(row) == count
        assert row[:error.samples_read] == channel_values(c, error.samples_read)
        assert all(math.isnan(v) for v in row[error.samples_read:])


def test_a_run_longer_than_10_seconds_succeeds(kit):
    # 15 s of samples (virtual time): beyond VoltBurst's read, within the
    # default time-out of the run's length plus 10 s.
    assert list(kit.acquire(100.0, 1500)) == channel_values(0, 1500, rate=100.0)


def test_no_time_limit(kit):
    assert list(kit.acquire(RATE, 10, timeout=math.inf)) == channel_values(0, 10)


# (case, arguments besides the rate and count, the error, the argument it names)
REFUSED = [
    ("empty_expression", {"channels": ""}, ValueError, "channels"),
    ("no_channel", {"channels": "Dev1"}, ValueError, "channels"),
    ("bad_channel_number", {"channels": "Dev1/aiX"}, ValueError, "channels"),
    ("open_range", {"channels": "Dev1/ai0:"}, ValueError, "channels"),
    ("embedded_nul", {"channels": "Dev1/ai0\x00, Dev1/ai1"}, ValueError, "channels"),
    ("a_list", {"channels": ["Dev1/ai0"]}, TypeError, "channels"),
    ("infinite_rate", {"rate": math.inf}, ValueError, "rate"),
    ("negative_infinite_rate", {"rate": -math.inf}, ValueError, "rate"),
    ("nan_rate", {"rate": math.nan}, ValueError, "rate"),
    ("rate_beyond_float", {"rate": 10**400}, ValueError, "rate"),
    ("count_of_5000_digits", {"count": 10**5000}, ValueError, "count"),
    ("text_range", {"min_volts": "-1"}, TypeError, "min_volts"),
    ("no_range", {"max_volts": None}, TypeError, "max_volts"),
    ("nan_range", {"min_volts": math.nan}, ValueError, "min_volts"),
    ("infinite_range", {"max_volts": math.inf}, ValueError, "max_volts"),
    ("range_beyond_float", {"min_volts": -10**400}, ValueError, "min_volts"),
    ("negative_timeout", {"timeout": -1.0}, ValueError, "timeout"),
    ("nan_timeout", {"timeout": math.nan}, ValueError, "timeout"),
    ("text_timeout", {"timeout": "1"}, TypeError, "timeout"),
    ("timeout_beyond_float", {"timeout": 10**400}, ValueError, "timeout"),
    ("more_values_than_int32", {"count": 2**30, "channels": "Dev1/ai0:1"}, ValueError,
     "channels"),
]


# Both forms take the same arguments but the time-out, which only acquire() has.
REFUSED_BY_FORM = [(form, case) for form in ("acquire", "Acquisition") for case in REFUSED
                   if form == "acquire" or "timeout" not in case[1]]


@pytest.mark.parametrize("form, arguments, error, named",
                         [(form,) + case[1:] for form, case in REFUSED_BY_FORM],
                         ids=[f"{form}-{case[0]}" for form, case in REFUSED_BY_FORM])
def test_arguments_refused_before_any_driver_call(kit, form, arguments, error, named):
    arguments = dict({"rate": RATE, "count": 10}, **arguments)
    with pytest.raises(error, match=named):
        getattr(kit, form)(**arguments)
    assert traced_calls(os.environ["NISIM_TRACE"]) == []
