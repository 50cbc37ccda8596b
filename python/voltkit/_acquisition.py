"""Finite acquisitions in one call, through Wavegrab's quiet configurable
acquisition (nothing is written to standard error)."""
import ctypes
import math
import warnings
from typing import NamedTuple, Optional, Tuple

from . import _arguments, _channels, _codes, _loading, _samples, _waiting
from ._errors import AcquisitionError, AcquisitionWarning

# Room for the status's text ("operation: driver text").
TEXT_ROOM = 4096
LARGEST_COUNT = 2**31 - 1
# What a run may take beyond its own length before it times out, in seconds.
TIMEOUT_MARGIN = 10.0
# The library's time-out "no limit".
_NO_LIMIT = -1.0


class Settings(NamedTuple):
    """An acquisition's arguments as the library takes them."""
    rate: float
    count: int
    expression: bytes
    names: Tuple[str, ...]
    min_volts: float
    max_volts: float
    terminal: int  # the library's terminal configuration


def settings(rate: object, count: object, channels: object, min_volts: object,
             max_volts: object, terminal: object) -> Settings:
    """The arguments checked and the channels expanded, before any driver call."""
    rate = _arguments.finite("rate", rate)
    count = _arguments.integer("count", count, 1, LARGEST_COUNT)
    terminal = _arguments.choice("terminal", terminal, _codes.TERMINALS)
    names = _channels.expand(channels)
    if len(names) * count > LARGEST_COUNT:
        raise ValueError(f"{len(names)} channels × count {count} exceed the largest array the "
                         f"library takes, {LARGEST_COUNT} values")
    return Settings(rate, count, channels.encode(_loading.TEXT_ENCODING), names,
                    _arguments.finite("min_volts", min_volts),
                    _arguments.finite("max_volts", max_volts), terminal)


def _timeout_seconds(timeout: Optional[float], run: Settings) -> float:
    if timeout is None:
        return run.count / run.rate + TIMEOUT_MARGIN if run.rate > 0 else TIMEOUT_MARGIN
    timeout = _arguments.real("timeout", timeout)
    if math.isnan(timeout) or timeout < 0:
        raise ValueError(f"timeout must be 0 or more seconds (math.inf: no limit), not {timeout}")
    return _NO_LIMIT if math.isinf(timeout) else timeout


def warn(status: int, source: str, stacklevel: int) -> None:
    """A warning of the driver's, as an AcquisitionWarning."""
    if status > 0:
        warnings.warn(AcquisitionWarning(status, source), stacklevel=stacklevel + 1)


def acquire(rate: float, count: int, channels: str = "Dev1/ai0", min_volts: float = -5.0,
            max_volts: float = 5.0, timeout: Optional[float] = None,
            terminal: str = "default") -> _samples.Voltages:
    """Acquires `count` samples per channel at `rate` samples per second per
    channel from `channels` (a channel expression: "Dev1/ai0", "Dev1/ai0:3",
    "Dev1/ai0, Dev2/ai1") on the range `min_volts` to `max_volts`, and returns
    their voltages: for one channel a numpy array of `count` values (an
    array('d') without numpy), for several a (channels, count) numpy array (a
    list of one array('d') per channel). Elements the driver did not deliver
    are NaN. The range stays ±5 V, as in 1.0.0, unless given.

    `timeout` bounds the whole acquisition in seconds: None is the run's own
    length plus 10 s, math.inf no limit. `terminal` is the channels' terminal
    configuration, by the command-line tool's words: "default" (the driver's
    own), "rse", "nrse", "diff" or "pseudodiff".

    Raises AcquisitionError (status, source, samples_read and samples, with
    what arrived in place) when the acquisition fails, TypeError or ValueError
    for arguments refused before any driver call, MemoryError when the array
    cannot be had. A warning of the driver's is issued as an
    AcquisitionWarning. Ctrl-C cancels the acquisition, clears its task and
    raises KeyboardInterrupt."""
    run = settings(rate, count, channels, min_volts, max_volts, terminal)
    timeout_seconds = _timeout_seconds(timeout, run)
    samples = _samples.Grouped(len(run.names), run.count)
    library = _loading.wavegrab()
    handle = ctypes.c_ssize_t()
    source = ctypes.create_string_buffer(TEXT_ROOM)
    status = library.new(ctypes.byref(handle))
    if status < 0:
        raise AcquisitionError(status, "WavegrabNew: no acquisition handle")
    read = ctypes.c_int32()
    try:
        status = _waiting.call_cancellably(
            lambda: library.acquire(handle, run.expression, run.terminal, run.min_volts,
                                    run.max_volts, run.rate, run.count, timeout_seconds,
                                    samples.address, len(run.names) * run.count,
                                    ctypes.byref(read), source, TEXT_ROOM),
            lambda: library.cancel(handle))
    finally:
        library.close(handle, None, 0)
    if status < 0:
        raise AcquisitionError(status, _loading.text(source), read.value, samples.result())
    warn(status, _loading.text(source), stacklevel=2)
    return samples.result()
