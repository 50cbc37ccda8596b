"""The library's settings table through voltkit: voltkit.settings() is what
WavegrabListSettings lists, and every setting of it is reached by name from
acquire and an Acquisition: a value it takes reaches its driver call; a
name the library has no setting of, a value of the other type, one beyond
the setting's range and a read-only setting are refused with the status and
text the library gives that set, before any driver call; the read-only ones
read back; the defaults are the library's but the channel and the ±5 V of
1.x; count= and 1.x's positional arguments keep working."""
import ctypes
import math
import os

import pytest

from conftest import defined, read_trace_file, simulated_sample, traced_calls

RATE = 1000.0
STATUSES = defined("WAVEGRAB_E_")

# Every setting: a value it takes, with the driver call, the argument and
# the value it reaches the driver as (None: it reaches none); a read-only
# one, the value it reads back for the channels "Dev1/ai0:1".
TAKEN = {
    "channels": ("Dev1/ai2:1", "DAQmxCreateAIVoltageChan", 1, '"Dev1/ai2, Dev1/ai1"'),
    "terminal": ("nrse", "DAQmxCreateAIVoltageChan", 3, "10078"),
    "min_volts": (-1.5, "DAQmxCreateAIVoltageChan", 4, "-1.5"),
    "max_volts": (2.5, "DAQmxCreateAIVoltageChan", 5, "2.5"),
    "rate": (500.0, "DAQmxCfgSampClkTiming", 2, "500"),
    "samples": (20, "DAQmxCfgSampClkTiming", 5, "20"),
    # The first read's time-out is what is left of the whole run's.
    "timeout": (2.5, "DAQmxReadAnalogF64", 2, 2.5),
}
READ_ONLY = {"channel_count": 2.0, "channel_names": "Dev1/ai0, Dev1/ai1", "samples_read": 0.0,
             "samples_lost": 0.0, "gap_count": 0.0, "last_gap_sample": 0.0, "last_gap_lost": 0.0,
             "last_gap_seconds": 0.0}
# The settings of a run without end (samples 0), which test_continuous.py
# runs through an Acquisition (tests/wavegrab/setting_rows_test.cpp has
# them reach their driver calls).
WITHOUT_END = {"duration", "on_overrun"}

# (case, the keyword, its value, the status the library refuses it with)
REFUSED = [
    ("no_such_name", "colour", 1.0, "UNKNOWN_SETTING"),
    ("a_name_in_capitals", "RATE", RATE, "UNKNOWN_SETTING"),
    ("channels_as_a_number", "channels", 3, "SETTING_TYPE"),
    ("rate_as_text", "rate", "1000", "SETTING_TYPE"),
    ("min_volts_as_text", "min_volts", "-1", "SETTING_TYPE"),
    ("max_volts_as_text", "max_volts", "1", "SETTING_TYPE"),
    ("channels_not_an_expression", "channels", "Dev1/ai", "SETTING_RANGE"),
    ("an_empty_channel_list", "channels", "", "SETTING_RANGE"),
    ("a_rate_of_0", "rate", 0.0, "SETTING_RANGE"),
    ("a_negative_rate", "rate", -RATE, "SETTING_RANGE"),
    ("an_infinite_rate", "rate", math.inf, "SETTING_RANGE"),
    ("negative_samples", "samples", -1, "SETTING_RANGE"),
    ("samples_beyond_int32", "samples", 2**31, "SETTING_RANGE"),
    ("a_nan_min_volts", "min_volts", math.nan, "SETTING_RANGE"),
    ("an_infinite_max_volts", "max_volts", -math.inf, "SETTING_RANGE"),
    ("channel_count_set", "channel_count", 2.0, "SETTING_LOCKED"),
    ("channel_names_set", "channel_names", "Dev1/ai0", "SETTING_LOCKED"),
]


def run_by(form, kit, settings):
    """An acquisition of `settings` (the rate and 10 samples unless given)."""
    settings = dict({"rate": RATE, "samples": 10}, **settings)
    if form == "acquire":
        return kit.acquire(**settings)
    with kit.Acquisition(**settings) as run:
        return list(run)


def raw_refusal(kit, name, value):
    """The status and text the library's own set gives, on a fresh handle."""
    from voltkit import _loading
    library = _loading.wavegrab()
    handle = ctypes.c_ssize_t()
    assert library.new(ctypes.byref(handle)) == 0
    text = ctypes.create_string_buffer(4096)
    try:
        if isinstance(value, str):
            status = library.set_text(handle, name.encode(), value.encode(), text, len(text))
        else:
            status = library.set_number(handle, name.encode(), float(value), text, len(text))
    finally:
        library.close(handle, None, 0)
    return status, text.value.decode()


def test_the_listing_is_the_librarys(kit):
    from voltkit import _loading
    listing = ctypes.create_string_buffer(4096)
    assert _loading.wavegrab().list_settings(listing, len(listing), None, 0) == 0
    assert [tuple(setting) for setting in kit.settings()] == \
        [tuple(line.split("\t")) for line in listing.value.decode().splitlines()]
    assert all(isinstance(setting, kit.Setting) for setting in kit.settings())


def test_every_setting_listed_is_driven_here(kit):
    listed = {setting.name: setting.access for setting in kit.settings()}
    assert listed == dict({name: "rw" for name in set(TAKEN) | WITHOUT_END},
                          **{name: "ro" for name in READ_ONLY})


FORMS = ["acquire", "Acquisition"]


# An Acquisition takes a time-out but its reads wait as its loop decides.
REACHING = [(form, name) for form in FORMS for name in sorted(TAKEN)
            if (form, name) != ("Acquisition", "timeout")]


@pytest.mark.parametrize("form, name", REACHING, ids=[f"{f}-{n}" for f, n in REACHING])
def test_a_value_a_setting_takes_reaches_its_driver_call(kit, form, name):
    value, function, argument, expected = TAKEN[name]
    run_by(form, kit, {name: value})
    calls = [call for call in read_trace_file(os.environ["NISIM_TRACE"])
             if call and call.function == function]
    reached = calls[0].args[argument]
    if isinstance(expected, float):
        assert float(reached) == pytest.approx(expected, abs=0.01)
    else:
        assert reached == expected


@pytest.mark.parametrize("keyword, value, status", [case[1:] for case in REFUSED],
                         ids=[case[0] for case in REFUSED])
@pytest.mark.parametrize("form", FORMS)
def test_a_setting_refused_says_what_the_library_says(kit, form, keyword, value, status):
    with pytest.raises(kit.SettingError) as raised:
        run_by(form, kit, {keyword: value})
    error = raised.value
    assert (error.status, error.source) == raw_refusal(kit, keyword, value)
    assert error.status == STATUSES[status]
    assert error.source.startswith("Wavegrab: ") and keyword in error.source
    assert (error.setting, str(error)) == (keyword, f"{keyword}: error {error.status}: "
                                                    f"{error.source}")
    assert isinstance(error, kit.DriverError) and isinstance(error, ValueError)
    assert isinstance(error, TypeError) == (status == "SETTING_TYPE")
    assert isinstance(error, kit.SettingTypeError) == (status == "SETTING_TYPE")
    assert traced_calls(os.environ["NISIM_TRACE"]) == []


def test_an_acquisition_reads_its_settings_read_only_ones_too(kit):
    with kit.Acquisition(RATE, 10, channels="Dev1/ai0:1") as run:
        assert {name: run.setting(name) for name in READ_ONLY} == READ_ONLY
        assert run.setting("channel_names") == ", ".join(run.channels)
        with pytest.raises(kit.SettingError) as raised:
            run.setting("colour")
        assert (raised.value.status, raised.value.source) == (
            STATUSES["UNKNOWN_SETTING"], 'Wavegrab: no setting is named "colour"')
        list(run)
    with pytest.raises(RuntimeError, match="block is left"):
        run.setting("rate")


def shown(value):
    """A setting's value as the listing shows a default: NaN as "auto"."""
    return "auto" if isinstance(value, float) and math.isnan(value) else value


def listed_default(setting):
    if setting.type == "text" or setting.default == "auto":
        return setting.default
    return float(setting.default)


def test_the_defaults_are_the_librarys_but_the_channel_and_range_of_1x(kit):
    run = kit.Acquisition(RATE, 10)
    # 1.x's own: Dev1/ai0 at ±5 V (the library's range is ±10 V).
    ones_of_1x = {"channels": "Dev1/ai0", "min_volts": -5.0, "max_volts": 5.0}
    expected = {setting.name: ones_of_1x.get(setting.name, listed_default(setting))
                for setting in kit.settings()
                if setting.access == "rw" and (setting.default or setting.name in ones_of_1x)}
    assert set(ones_of_1x) < set(expected)
    assert {name: shown(run.setting(name)) for name in expected} == expected


def volts_of_channel(channel, count, volts, rate=RATE):
    return [simulated_sample(channel, k, rate, volts) for k in range(count)]


# Calls that acquire the same: 1.x's positional arguments, count= and samples=.
SAME_RUN = [
    lambda kit: kit.acquire(RATE, 10, "Dev1/ai1", -1.0, 1.0, 5.0),
    lambda kit: kit.acquire(RATE, count=10, channels="Dev1/ai1", min_volts=-1.0, max_volts=1.0),
    lambda kit: kit.acquire(rate=RATE, samples=10, channels="Dev1/ai1", min_volts=-1.0,
                            max_volts=1.0, timeout=5.0),
]


@pytest.mark.parametrize("call", SAME_RUN, ids=["positional", "count", "samples"])
def test_count_is_the_old_name_of_samples(kit, call):
    assert list(call(kit)) == volts_of_channel(1, 10, 1.0)


@pytest.mark.parametrize("form", FORMS)
def test_count_and_samples_together_are_refused(kit, form):
    with pytest.raises(TypeError, match="count is the old name of samples"):
        run_by(form, kit, {"count": 10})
    assert traced_calls(os.environ["NISIM_TRACE"]) == []
