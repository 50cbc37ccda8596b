"""Finite acquisitions in one call, through Wavegrab's quiet one-call form
run by the handle's settings (nothing is written to standard error)."""
import ctypes
import warnings
from typing import Optional, Tuple, Union

from . import _loading, _samples, _settings, _waiting
from ._errors import AcquisitionError, AcquisitionWarning

LARGEST_COUNT = 2**31 - 1


def warn(status: int, source: str, stacklevel: int) -> None:
    """A warning of the driver's, as an AcquisitionWarning."""
    if status > 0:
        warnings.warn(AcquisitionWarning(status, source), stacklevel=stacklevel + 1)


def new_handle(library) -> ctypes.c_ssize_t:
    handle = ctypes.c_ssize_t()
    status = library.new(ctypes.byref(handle))
    if status < 0:
        raise AcquisitionError(status, "WavegrabNew: no acquisition handle")
    return handle


def configured(library, handle, asked,
               without_end: bool = False) -> Tuple[Tuple[str, ...], int]:
    """The handle given the settings `asked` (_settings.requested()): its
    channels' physical names and samples per channel, as the library has
    them (0 for a run without end); ValueError when they are more values
    than one array holds, or a run without end unless `without_end`."""
    _settings.configure(library, handle, asked)
    names = tuple(_settings.text(library, handle, "channel_names").split(", "))
    samples = int(_settings.number(library, handle, "samples"))
    if samples == 0 and not without_end:
        raise ValueError("count (samples) must be 1 or more: 0 is a run without end, which "
                         "an Acquisition reads piece by piece")
    if len(names) * samples > LARGEST_COUNT:
        raise ValueError(f"{len(names)} channels × {samples} samples exceed the largest array "
                         f"the library takes, {LARGEST_COUNT} values")
    return names, samples


def acquire(rate: float, count: Optional[int] = None, channels: str = "Dev1/ai0",
            min_volts: float = -5.0, max_volts: float = 5.0, timeout: Optional[float] = None,
            **settings: Union[float, str]) -> _samples.Voltages:
    """Acquires `count` samples per channel at `rate` samples per second per
    channel from `channels` (a channel expression: "Dev1/ai0", "Dev1/ai0:3",
    "Dev1/ai0, Dev2/ai1") on the range `min_volts` to `max_volts`, and returns
    their voltages: for one channel a numpy array of `count` values (an
    array('d') without numpy), for several a (channels, count) numpy array (a
    list of one array('d') per channel). Elements the driver did not deliver
    are NaN. The range stays ±5 V, as in 1.0.0, unless given (the library's
    own default is ±10 V).

    Every keyword is a setting of the library's (voltkit.settings() lists
    them), set on the acquisition's handle by name: `samples` is `count`'s
    new name; `terminal` is the channels' terminal configuration in words,
    "rse", "nrse", "diff", "pseudodiff" (wavegrab.h's WAVEGRAB_TERMINAL_*
    names, in lower case) or "default" (the driver's own, the library's
    default); `timeout` bounds the whole acquisition in seconds: None is the
    library's own, the run's length plus 10 s, math.inf no limit.

    Raises AcquisitionError (status, source, samples_read and samples, with
    what arrived in place) when the acquisition fails; SettingError (a
    ValueError; SettingTypeError, also a TypeError, for a value of the other
    type) with the library's status and text for a setting it refuses, and
    TypeError or ValueError for a value Python cannot hand it, both before
    any driver call; MemoryError when the array cannot be had. A warning of
    the driver's is issued as an AcquisitionWarning. Ctrl-C cancels the
    acquisition, clears its task and raises KeyboardInterrupt."""
    asked = _settings.requested(rate, count, channels, min_volts, max_volts,
                                dict(settings, timeout=timeout))
    library = _loading.wavegrab()
    handle = new_handle(library)
    source = ctypes.create_string_buffer(_loading.TEXT_ROOM)
    read = ctypes.c_int32()
    try:
        names, count = configured(library, handle, asked)
        samples = _samples.Grouped(len(names), count)
        status = _waiting.call_cancellably(
            lambda: library.run(handle, samples.data, len(names) * count, ctypes.byref(read),
                                source, _loading.TEXT_ROOM),
            lambda: library.cancel(handle))
    finally:
        library.close(handle, None, 0)
    if status < 0:
        raise AcquisitionError(status, _loading.text(source), read.value, samples.result())
    warn(status, _loading.text(source), stacklevel=2)
    return samples.result()
