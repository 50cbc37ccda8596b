"""Wavegrab: one finite acquisition on Dev1/ai0 (±5 V) and the library's status."""
import collections
import ctypes
import warnings

from . import _arguments, _loading, _samples
from ._errors import VoltKitError

# Room for the error record's source text (the operation and the driver's text).
_SOURCE_ROOM = 4096
_STATUS_ROOM = 2048
_LARGEST_COUNT = 2**31 - 1

LibraryStatus = collections.namedtuple("LibraryStatus", "status text")


class AcquisitionError(VoltKitError):
    """The acquisition failed: `status` is the error (below 0), `source` names
    the operation that reported it and carries the driver's description."""

    def __init__(self, status, source):
        super().__init__(f"acquisition error {status}: {source}")
        self.status = status
        self.source = source


class AcquisitionWarning(UserWarning):
    """The acquisition ended with a warning (`status` above 0); its samples
    were handed back."""

    def __init__(self, status, source):
        super().__init__(f"acquisition warning {status}: {source}")
        self.status = status
        self.source = source


def _text(buffer):
    return buffer.value.decode(_loading.TEXT_ENCODING, errors="replace")


def acquire(rate, count):
    """Acquires `count` samples of Dev1/ai0 at `rate` samples per second and
    returns their voltages: a numpy array where numpy is installed, else an
    array('d'). Elements the driver did not deliver are NaN.

    Raises AcquisitionError (with status and source) when the acquisition
    fails, TypeError or ValueError for arguments VoltBurst cannot take (count
    below 0 or above 2**31 - 1), MemoryError when the array cannot be had. A
    warning of the driver's is issued as an AcquisitionWarning."""
    rate = _arguments.real("rate", rate)
    count = _arguments.integer("count", count, 0, _LARGEST_COUNT)
    library = _loading.wavegrab()
    samples, address = _samples.new_samples(count)
    library.volt_burst(rate, count, address, count)
    # Asked on the same thread: each thread has a result of its own.
    source = ctypes.create_string_buffer(_SOURCE_ROOM)
    status = library.volt_burst_result(source, _SOURCE_ROOM)
    if status < 0:
        raise AcquisitionError(status, _text(source))
    if status > 0:
        warnings.warn(AcquisitionWarning(status, _text(source)), stacklevel=2)
    return samples


def library_status():
    """LVDLLStatus: (status, text), status 0 when Wavegrab can acquire."""
    text = ctypes.create_string_buffer(_STATUS_ROOM)
    status = _loading.wavegrab().lvdll_status(text, _STATUS_ROOM, None)
    return LibraryStatus(status, _text(text))
