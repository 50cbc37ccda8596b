"""Pointread: one reading from a channel of an ADLINK DAQ-2204 card (±10 V)."""
import ctypes

from . import _arguments, _loading
from ._errors import VoltKitError

_LARGEST_NUMBER = 0xFFFF


class PointReadError(VoltKitError):
    """AI_OnePoint took no reading; the driver's reason is not passed on."""

    def __init__(self, card, channel):
        super().__init__(f"no reading from card {card}, channel {channel}")
        self.card = card
        self.channel = channel


def read_point(card, channel):
    """One voltage from `channel` of card number `card` (both 0 to 65535);
    raises PointReadError when AI_OnePoint fails (its result 0)."""
    card = _arguments.integer("card", card, 0, _LARGEST_NUMBER)
    channel = _arguments.integer("channel", channel, 0, _LARGEST_NUMBER)
    voltage = ctypes.c_double()
    if _loading.pointread().ai_one_point(card, channel, ctypes.byref(voltage)) != 1:
        raise PointReadError(card, channel)
    return voltage.value
