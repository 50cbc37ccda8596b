"""The devices the acquisition driver knows, through Wavegrab's device list."""
from typing import List, NamedTuple, Tuple

from . import _loading


class Device(NamedTuple):
    """A device: its name ("Dev1"), product type, analog-input physical
    channels (a tuple of names) and largest single-channel rate in samples
    per second."""
    name: str
    product_type: str
    channels: Tuple[str, ...]
    max_rate: float


def _device(line: str) -> Device:
    name, product_type, max_rate, channels = line.split("\t")
    return Device(name, product_type, tuple(channels.split(", ")) if channels else (),
                  float(max_rate))


def devices() -> List[Device]:
    """The devices the driver knows, as a list of Device (name, product_type,
    channels, max_rate); raises DriverError when the list cannot be had."""
    listed = _loading.listing(_loading.wavegrab().list_devices)
    return [_device(line) for line in listed.splitlines()]
