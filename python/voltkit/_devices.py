"""The devices the acquisition driver knows, through Wavegrab's device list."""
import collections
import ctypes

from . import _acquisition, _loading
from ._errors import CAPACITY, DriverError

Device = collections.namedtuple("Device", "name product_type channels max_rate")
Device.__doc__ = """A device: its name ("Dev1"), product type, analog-input
physical channels (a tuple of names) and largest single-channel rate in
samples per second."""

# A list that grows between asking for its size and reading it is asked for
# again, this many times.
_ATTEMPTS = 3


def _device(line):
    name, product_type, max_rate, channels = line.split("\t")
    return Device(name, product_type, tuple(channels.split(", ")) if channels else (),
                  float(max_rate))


def devices():
    """The devices the driver knows, as a list of Device (name, product_type,
    channels, max_rate); raises DriverError when the list cannot be had."""
    library = _loading.wavegrab()
    source = ctypes.create_string_buffer(_acquisition.TEXT_ROOM)
    for _ in range(_ATTEMPTS):
        size = library.list_devices(None, 0, source, _acquisition.TEXT_ROOM)
        if size < 0:
            raise DriverError(size, _loading.text(source))
        listing = ctypes.create_string_buffer(size + 1)
        status = library.list_devices(listing, size + 1, source, _acquisition.TEXT_ROOM)
        if status != CAPACITY:
            break
    if status < 0:
        raise DriverError(status, _loading.text(source))
    return [_device(line) for line in _loading.text(listing).splitlines()]
