"""Pointread: one reading from a channel of an ADLINK DAQ-2204 card (±10 V)."""
import ctypes

from . import _arguments, _loading
from ._errors import PointReadError

_LARGEST_NUMBER = 0xFFFF
_STEP_ROOM = 64


def read_point(card: int, channel: int) -> float:
    """One voltage from `channel` of card number `card` (both 0 to 65535);
    raises PointReadError, with the failing step and its status, when no
    reading was taken."""
    card = _arguments.integer("card", card, 0, _LARGEST_NUMBER)
    channel = _arguments.integer("channel", channel, 0, _LARGEST_NUMBER)
    voltage = ctypes.c_double()
    status = ctypes.c_int32()
    step = ctypes.create_string_buffer(_STEP_ROOM)
    taken = _loading.pointread().one_point_status(card, channel, ctypes.byref(voltage),
                                                  ctypes.byref(status), step, _STEP_ROOM)
    if taken != 1:
        raise PointReadError(card, channel, status.value, _loading.text(step))
    return voltage.value
