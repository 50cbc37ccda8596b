"""The devices the acquisition driver knows, through Wavegrab's device list."""
import ctypes
from typing import List, NamedTuple, Tuple

from . import _acquisition, _loading
from ._codes import CAPACITY
from ._errors import DriverError


class Device(NamedTuple):
    """A device: its name ("Dev1"), product type, analog-input physical
    channels (a tuple of names) and largest single-channel rate in samples
    per second."""
    name: str
    product_type: str
    channels: Tuple[str, ...]
    max_rate: float


# A list that grows between asking for its size and reading it is asked for
# again, this many times.
_ATTEMPTS = 3


def _device(line: str) -> Device:
    name, product_type, max_rate, channels = line.split("\t")
    return Device(name, product_type, tuple(channels.split(", ")) if channels else (),
                  float(max_rate))


def devices() -> List[Device]:
    """The devices the driver knows, as a list of Device (name, product_type,
    channels, max_rate); raises DriverError when the list cannot be had."""
    library = _loading.wavegrab()
    source = ctypes.create_string_buffer(_acquisition.TEXT_ROOM)
    for _ in range(_ATTEMPTS):
        size = library.list_devices(None, 0, source, _acquisition.TEXT_ROOM)
        if size < 0:
            raise DriverError(size, _loading.text(source))
        listing = ctypes.create_string_buffer(size)  # the size counts the terminating NUL
        status = library.list_devices(listing, size, source, _acquisition.TEXT_ROOM)
        if status != CAPACITY:
            break
    if status < 0:
        raise DriverError(status, _loading.text(source))
    return [_device(line) for line in _loading.text(listing).splitlines()]
