"""voltkit against the stand-ins, called as in 1.0.0: the voltages of
acquire(rate, count), in a numpy array and in an array('d'), its errors and
warnings, read_point's readings and failures (with the failing step and its
status), LVDLLStatus, the arguments refused before any call; nothing ever
written to standard error."""
import math
import os
import shutil
import traceback
from array import array

import pytest

from conftest import BIN, SOURCE, run_python, simulated_sample, traced_calls

RATE = 1000.0
COUNT = 100


def expected_voltages(count, delivered=None):
    delivered = count if delivered is None else delivered
    return [simulated_sample(0, k, RATE, 5.0) for k in range(delivered)]


def test_acquire_gives_a_numpy_array_of_the_voltages(kit):
    numpy = pytest.importorskip("numpy")
    volts = kit.acquire(RATE, COUNT)
    assert isinstance(volts, numpy.ndarray)
    assert volts.dtype == numpy.float64
    assert volts.tolist() == expected_voltages(COUNT)


def test_acquire_gives_an_array_of_doubles_without_numpy(without_numpy):
    volts = without_numpy.acquire(RATE, COUNT)
    assert isinstance(volts, array) and volts.typecode == "d"
    assert volts.tolist() == expected_voltages(COUNT)


def test_short_reads_are_read_on_to_the_count(kit, flavour, monkeypatch):
    monkeypatch.setenv("NISIM_SHORT_READ", "40")
    assert list(kit.acquire(RATE, COUNT)) == expected_voltages(COUNT)


# (settings, rate, count, operation that reports the error, its status or None
# for the driver's own, samples per channel that arrived)
FAILURES = [
    ({"NISIM_DEVICES": ""}, RATE, COUNT, "DAQmxCreateAIVoltageChan", None, 0),
    ({"NISIM_FAIL": "DAQmxCfgSampClkTiming=-200077"}, RATE, COUNT, "DAQmxCfgSampClkTiming",
     -200077, 0),
    ({"NISIM_RATE_MAX": "500"}, RATE, COUNT, "DAQmxStartTask", -200077, 0),
    ({"NISIM_MIN_SAMPLES": "200"}, RATE, COUNT, "DAQmxStartTask", -200077, 0),
    ({"NISIM_FAIL": "DAQmxReadAnalogF64=-200279@2", "NISIM_SHORT_READ": "30"}, RATE, COUNT,
     "DAQmxReadAnalogF64", -200279, 30),
    ({"NISIM_FAIL": "DAQmxClearTask=-200088"}, RATE, COUNT, "DAQmxClearTask", -200088, COUNT),
]


@pytest.mark.parametrize("settings, rate, count, operation, status, arrived", FAILURES,
                         ids=["no_device", "timing_refused", "rate_refused", "count_refused",
                              "read_fails_later", "clear_fails"])
def test_a_failed_acquisition_raises_its_status_source_and_samples(
        kit, monkeypatch, settings, rate, count, operation, status, arrived):
    for name, value in settings.items():
        monkeypatch.setenv(name, value)
    with pytest.raises(kit.AcquisitionError) as raised:
        kit.acquire(rate, count)
    error = raised.value
    assert error.status < 0
    if status is not None:
        assert error.status == status
    assert error.source.startswith(operation + ": ")
    assert f"Status Code: {error.status}" in error.source
    assert str(error.status) in str(error)
    assert isinstance(error, kit.DriverError) and isinstance(error, kit.VoltKitError)
    assert error.samples_read == arrived
    samples = list(error.samples)
    assert samples[:arrived] == expected_voltages(count, arrived)
    assert len(samples) == count and all(math.isnan(v) for v in samples[arrived:])


def test_a_warning_hands_back_the_voltages(kit, monkeypatch):
    monkeypatch.setenv("NISIM_FAIL", "DAQmxReadAnalogF64=200013")
    with pytest.warns(kit.AcquisitionWarning) as caught:
        volts = kit.acquire(RATE, COUNT)
    assert list(volts) == expected_voltages(COUNT)
    assert [w.message.status for w in caught] == [200013]
    assert caught[0].message.source.startswith("DAQmxReadAnalogF64: ")


def test_an_acquisition_after_a_failure_succeeds(kit, monkeypatch):
    monkeypatch.setenv("NISIM_FAIL", "DAQmxReadAnalogF64=-200279@1")
    with pytest.raises(kit.AcquisitionError):
        kit.acquire(RATE, COUNT)
    assert list(kit.acquire(RATE, COUNT)) == expected_voltages(COUNT)


@pytest.mark.parametrize("rate, count, error", [
    (RATE, 0, ValueError),
    (RATE, -1, ValueError),
    (RATE, 2**31, ValueError),
    (RATE, 10**30, ValueError),
    (RATE, 10.0, TypeError),
    (RATE, "100", TypeError),
    (RATE, None, TypeError),
    (RATE, True, TypeError),
    ("fast", COUNT, TypeError),
    (None, COUNT, TypeError),
    (1j, COUNT, TypeError),
], ids=["zero_count", "negative_count", "count_beyond_int32", "huge_count", "float_count",
        "text_count",
        "no_count", "bool_count", "text_rate", "no_rate", "complex_rate"])
def test_bad_acquisition_arguments_are_refused_before_any_call(kit, rate, count, error):
    with pytest.raises(error, match="rate|count"):
        kit.acquire(rate, count)
    assert traced_calls(os.environ["NISIM_TRACE"]) == []


def test_read_point_gives_the_channels_readings_in_turn(kit):
    # Channel 3's first two readings after a restart of the simulation.
    assert kit.read_point(0, 3) == -7.006105006105006
    assert kit.read_point(0, 3) == -6.874236874236875
    assert traced_calls(os.environ["D2KSIM_TRACE"]).count("D2K_Release_Card") == 2


# (settings, card, channel, the step that fails, its D2K-DASK status)
POINT_FAILURES = [
    ({"D2KSIM_CARDS": ""}, 0, 0, "D2K_Register_Card", None),
    ({}, 1, 0, "D2K_Register_Card", None),
    ({}, 0, 64, "D2K_AI_CH_Config", None),
    ({"D2KSIM_FAIL": "D2K_AI_CH_Config=-16"}, 0, 0, "D2K_AI_CH_Config", -16),
    ({"D2KSIM_FAIL": "D2K_AI_VReadChannel=-15"}, 0, 0, "D2K_AI_VReadChannel", -15),
]


@pytest.mark.parametrize("settings, card, channel, step, status", POINT_FAILURES,
                         ids=["no_card", "unknown_card", "channel_beyond_the_card",
                              "configuration_refused", "reading_refused"])
def test_read_point_raises_the_failing_step_and_its_status(kit, monkeypatch, settings, card,
                                                           channel, step, status):
    for name, value in settings.items():
        monkeypatch.setenv(name, value)
    with pytest.raises(kit.PointReadError) as raised:
        kit.read_point(card, channel)
    error = raised.value
    assert (error.card, error.channel, error.step) == (card, channel, step)
    assert error.status < 0
    if status is not None:
        assert error.status == status
    assert step in str(error) and str(error.status) in str(error)
    assert isinstance(error, kit.VoltKitError)
    # The card registered was released again.
    calls = traced_calls(os.environ["D2KSIM_TRACE"])
    assert calls.count("D2K_Release_Card") == (0 if step == "D2K_Register_Card" else 1)


@pytest.mark.parametrize("card, channel, error", [
    (-1, 0, ValueError), (65536, 0, ValueError), (0, 70000, ValueError),
    (0.0, 0, TypeError), (0, "3", TypeError), (None, 0, TypeError),
], ids=["negative_card", "card_beyond_16_bits", "channel_beyond_16_bits", "float_card",
        "text_channel", "no_card"])
def test_bad_point_arguments_are_refused_before_any_call(kit, card, channel, error):
    with pytest.raises(error, match="card|channel"):
        kit.read_point(card, channel)
    assert traced_calls(os.environ["D2KSIM_TRACE"]) == []


# (case, NISIM_DEVICES or None for the default, NISIM_RATE_MAX or None, the devices)
DEVICES = [
    ("default", None, None, [("Dev1", "Simulated DAQ", 8, 250000.0)]),
    ("two_with_a_product", "Dev1:2,Dev2:1:PCIe-6321", None,
     [("Dev1", "Simulated DAQ", 2, 250000.0), ("Dev2", "PCIe-6321", 1, 250000.0)]),
    ("three_and_a_rate", "Lab:4:USB-6009,Dev3:16,x:1", "48000",
     [("Lab", "USB-6009", 4, 48000.0), ("Dev3", "Simulated DAQ", 16, 48000.0),
      ("x", "Simulated DAQ", 1, 48000.0)]),
    ("none", "", None, []),
]


@pytest.mark.parametrize("devices, rate_max, expected", [case[1:] for case in DEVICES],
                         ids=[case[0] for case in DEVICES])
def test_devices_lists_what_the_driver_knows(kit, monkeypatch, devices, rate_max, expected):
    if devices is not None:
        monkeypatch.setenv("NISIM_DEVICES", devices)
    if rate_max is not None:
        monkeypatch.setenv("NISIM_RATE_MAX", rate_max)
    found = kit.devices()
    assert all(isinstance(device, kit.Device) for device in found)
    assert found == [kit.Device(name, product, tuple(f"{name}/ai{c}" for c in range(count)), rate)
                     for name, product, count, rate in expected]


def test_a_failed_device_query_raises_its_status(kit, monkeypatch):
    monkeypatch.setenv("NISIM_FAIL", "DAQmxGetDevProductType=-200220")
    with pytest.raises(kit.DriverError) as raised:
        kit.devices()
    assert raised.value.status == -200220
    assert raised.value.source.startswith("DAQmxGetDevProductType: ")


def test_library_status_beside_the_driver(kit):
    status, text = kit.library_status()
    assert status == 0
    assert "ready" in text


# Failures of every kind, each in a fresh process whose standard error must
# stay empty: the library's report is never written.
QUIET_FAILURES = [
    ("acquire", {"NISIM_DEVICES": ""}, "voltkit.acquire(1000.0, 10)", "AcquisitionError"),
    ("timeout", {}, "voltkit.acquire(10.0, 1000, timeout=0.3)", "AcquisitionError"),
    ("devices", {"NISIM_FAIL": "DAQmxGetSysDevNames=-200220"}, "voltkit.devices()",
     "DriverError"),
    ("pieces", {"NISIM_FAIL": "DAQmxStartTask=-200019"},
     "with voltkit.Acquisition(1000.0, 10) as run:\n        list(run)", "AcquisitionError"),
    ("point", {"D2KSIM_CARDS": ""}, "voltkit.read_point(0, 0)", "PointReadError"),
    ("no_driver", {}, "voltkit.use_folder(FOLDER)\n    voltkit.acquire(1000.0, 10)",
     "AcquisitionError"),
]


@pytest.mark.parametrize("settings, call, error", [case[1:] for case in QUIET_FAILURES],
                         ids=[case[0] for case in QUIET_FAILURES])
def test_failures_write_nothing_to_standard_error(tmp_path, settings, call, error):
    lonely = tmp_path / "lonely"
    lonely.mkdir()
    shutil.copy(os.path.join(BIN, "libwavegrab.so.1"), lonely)
    lines, errors = run_python(
        "import voltkit\n"
        f"FOLDER = {str(lonely)!r}\n"
        f"voltkit.use_folder({BIN!r})\n"
        "try:\n"
        f"    {call}\n"
        f"except voltkit.{error} as e:\n"
        "    print(type(e).__name__, e.status)\n",
        cwd=tmp_path, path_entries=[SOURCE], **settings)
    assert len(lines) == 1 and lines[0].startswith(error + " -"), lines
    assert errors == b""


def test_every_public_class_and_function_belongs_to_voltkit(kit):
    public = [name for name in dir(kit) if not name.startswith("_")]
    assert sorted(public) == sorted(set(kit.__all__) - {"__version__"})
    assert {name: getattr(kit, name).__module__ for name in public} == \
        {name: "voltkit" for name in public}


# (settings, the call, the class its traceback names)
RAISED = [
    ({"NISIM_DEVICES": ""}, lambda kit: kit.acquire(RATE, COUNT), "AcquisitionError"),
    ({"NISIM_FAIL": "DAQmxGetSysDevNames=-200220"}, lambda kit: kit.devices(), "DriverError"),
    ({"D2KSIM_CARDS": ""}, lambda kit: kit.read_point(0, 0), "PointReadError"),
]


@pytest.mark.parametrize("settings, call, name", RAISED, ids=[case[2] for case in RAISED])
def test_tracebacks_name_the_public_class(kit, monkeypatch, settings, call, name):
    for variable, value in settings.items():
        monkeypatch.setenv(variable, value)
    with pytest.raises(kit.VoltKitError) as raised:
        call(kit)
    assert traceback.format_exception_only(raised.type, raised.value)[-1] == \
        f"voltkit.{name}: {raised.value}\n"


def test_every_public_function_has_type_hints(kit):
    import inspect
    run = kit.Acquisition
    functions = [kit.acquire, kit.devices, kit.library_status, kit.read_point, kit.settings,
                 kit.use_folder, kit.use_simulated_drivers, run.__init__, run.__enter__,
                 run.__exit__, run.__iter__, run.cancel, run.channels.fget, run.setting,
                 run.samples_read.fget, run.samples_lost.fget, run.read_into]
    unhinted = []
    for function in functions:
        signature = inspect.signature(function)
        unhinted += [f"{function.__qualname__}({name})"
                     for name, parameter in signature.parameters.items()
                     if name != "self" and parameter.annotation is inspect.Parameter.empty]
        if signature.return_annotation is inspect.Signature.empty:
            unhinted.append(f"{function.__qualname__} -> ?")
    assert unhinted == []
