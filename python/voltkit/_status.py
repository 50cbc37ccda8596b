"""The library's status, and the files the drivers came from."""
import collections
import ctypes
import re
from typing import Optional

from . import _loading

_STATUS_ROOM = 2048
# LVDLLStatus's texts that name the acquisition driver's file.
_DRIVER_NAMED = re.compile(r"acquisition driver (.+?) (?:ready|lacks \S+)", re.DOTALL)


class LibraryStatus(collections.namedtuple("LibraryStatus", "status text")):
    """LVDLLStatus's (status, text), and the files the drivers came from:
    `acquisition_driver` (Wavegrab's, as its text names it) and `card_driver`
    (Pointread's), None for one that is not loaded."""

    def __new__(cls, status: int, text: str, acquisition_driver: Optional[str] = None,
                card_driver: Optional[str] = None) -> "LibraryStatus":
        self = super().__new__(cls, status, text)
        self.acquisition_driver = acquisition_driver
        self.card_driver = card_driver
        return self

    def __repr__(self):
        return (f"LibraryStatus(status={self.status!r}, text={self.text!r}, "
                f"acquisition_driver={self.acquisition_driver!r}, "
                f"card_driver={self.card_driver!r})")


def library_status() -> LibraryStatus:
    """LVDLLStatus: (status, text), status 0 when Wavegrab can acquire; and
    where each driver came from (Pointread, with its card driver, is loaded
    for that when it can be)."""
    text = ctypes.create_string_buffer(_STATUS_ROOM)
    status = _loading.wavegrab().lvdll_status(text, _STATUS_ROOM, None)
    text = _loading.text(text)
    named = _DRIVER_NAMED.fullmatch(text)
    return LibraryStatus(status, text, named.group(1) if named else None, _loading.card_driver())
