"""voltkit against the stand-ins: the voltages, in a numpy array and in an
array('d'), the errors and warnings of VoltBurstResult, AI_OnePoint's
readings and failures, LVDLLStatus, the arguments refused before any call,
and the libraries found beside the package or in a folder given."""
import importlib
import math
import os
import shutil
import sys
from array import array

import pytest

from conftest import BIN, REPORT_HEADING, SOURCE, run_python, simulated_sample, traced_calls

RATE = 1000.0
COUNT = 100


def expected_voltages(count, delivered=None):
    delivered = count if delivered is None else delivered
    return [simulated_sample(0, k, RATE, 5.0) for k in range(delivered)]


@pytest.fixture
def without_numpy(kit, monkeypatch):
    """The package as it is where numpy is not installed."""
    samples = importlib.import_module("voltkit._samples")
    monkeypatch.setitem(sys.modules, "numpy", None)
    importlib.reload(samples)
    yield kit
    monkeypatch.undo()
    importlib.reload(samples)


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


@pytest.mark.parametrize("hide_numpy", [False, True], ids=["numpy", "array"])
def test_samples_not_delivered_stay_nan(kit, request, monkeypatch, hide_numpy):
    if hide_numpy:
        request.getfixturevalue("without_numpy")
    else:
        pytest.importorskip("numpy")
    monkeypatch.setenv("NISIM_SHORT_READ", "40")
    volts = list(kit.acquire(RATE, COUNT))
    assert volts[:40] == expected_voltages(COUNT, 40)
    assert all(math.isnan(v) for v in volts[40:])


# (settings, rate, count, operation that reports the error, its status or None
# for the driver's own)
FAILURES = [
    ({"NISIM_DEVICES": ""}, RATE, COUNT, "DAQmxCreateAIVoltageChan", None),
    ({"NISIM_FAIL": "DAQmxCfgSampClkTiming=-200077"}, RATE, COUNT, "DAQmxCfgSampClkTiming",
     -200077),
    ({"NISIM_RATE_MAX": "500"}, RATE, COUNT, "DAQmxReadAnalogF64", -200077),
    ({}, RATE, 0, "DAQmxReadAnalogF64", None),
    ({}, 50.0, 1000, "DAQmxReadAnalogF64", -200284),
    ({"NISIM_FAIL": "DAQmxClearTask=-200088"}, RATE, COUNT, "DAQmxClearTask", -200088),
]


@pytest.mark.parametrize("settings, rate, count, operation, status", FAILURES,
                         ids=["no_device", "timing_refused", "rate_refused_by_the_read",
                              "zero_count", "time_out", "clear_fails"])
def test_a_failed_acquisition_raises_its_status_and_source(kit, monkeypatch, settings, rate,
                                                           count, operation, status):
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
    assert isinstance(error, kit.VoltKitError)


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
], ids=["negative_count", "count_beyond_int32", "huge_count", "float_count", "text_count",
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


@pytest.mark.parametrize("settings, card, channel", [
    ({"D2KSIM_CARDS": ""}, 0, 0),
    ({}, 1, 0),
    ({}, 0, 64),
    ({"D2KSIM_FAIL": "D2K_AI_VReadChannel=-15"}, 0, 0),
], ids=["no_card", "unknown_card", "channel_beyond_the_card", "reading_refused"])
def test_read_point_raises_when_no_reading_is_taken(kit, monkeypatch, settings, card, channel):
    for name, value in settings.items():
        monkeypatch.setenv(name, value)
    with pytest.raises(kit.PointReadError) as raised:
        kit.read_point(card, channel)
    assert (raised.value.card, raised.value.channel) == (card, channel)


@pytest.mark.parametrize("card, channel, error", [
    (-1, 0, ValueError), (65536, 0, ValueError), (0, 70000, ValueError),
    (0.0, 0, TypeError), (0, "3", TypeError), (None, 0, TypeError),
], ids=["negative_card", "card_beyond_16_bits", "channel_beyond_16_bits", "float_card",
        "text_channel", "no_card"])
def test_bad_point_arguments_are_refused_before_any_call(kit, card, channel, error):
    with pytest.raises(error, match="card|channel"):
        kit.read_point(card, channel)
    assert traced_calls(os.environ["D2KSIM_TRACE"]) == []


def test_library_status_beside_the_driver(kit):
    status, text = kit.library_status()
    assert status == 0
    assert "ready" in text


def copy_libraries(folder, names):
    for name in names:
        shutil.copy(os.path.join(BIN, name), folder)


# Without the driver the library refuses, and an acquisition's error is the
# library's own. In a fresh process, since this one has the driver loaded.
def test_a_folder_given_without_the_driver(tmp_path):
    copy_libraries(tmp_path, ["libwavegrab.so"])
    lines, report = run_python(
        "import voltkit\n"
        f"voltkit.use_folder({str(tmp_path)!r})\n"
        "print(voltkit.library_status().status)\n"
        "try:\n"
        "    voltkit.acquire(1000.0, 10)\n"
        "except voltkit.AcquisitionError as e:\n"
        "    print(e.status)\n"
        "    print(e.source)\n",
        cwd=tmp_path, path_entries=[SOURCE])
    assert lines[0] == lines[1] == "-900001"
    assert lines[2].startswith("Wavegrab: ")
    # The library's own report, unchanged.
    assert report == REPORT_HEADING + b"-900001\n" + lines[2].encode() + b"\n"


def test_libraries_beside_the_package_are_found(tmp_path):
    package = tmp_path / "voltkit"
    shutil.copytree(os.path.join(SOURCE, "voltkit"), package,
                    ignore=shutil.ignore_patterns("__pycache__"))
    copy_libraries(package, ["libwavegrab.so", "libnicaiu.so", "libpointread.so",
                             "libD2K-DASK.so"])
    lines, _ = run_python(
        "import voltkit\n"
        "print(voltkit.__file__)\n"
        "print(voltkit.library_status().status)\n"
        "print(voltkit.read_point(0, 3))\n",
        cwd=tmp_path, path_entries=[str(tmp_path)])
    assert lines == [str(package / "__init__.py"), "0", "-7.006105006105006"]


def test_a_folder_without_the_libraries_is_a_clear_error(kit, tmp_path):
    kit.use_folder(tmp_path)
    with pytest.raises(OSError, match="libwavegrab.so"):
        kit.library_status()
