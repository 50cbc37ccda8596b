"""Pointread: one reading from a channel of an ADLINK DAQ-2204 card (±10 V)."""
import ctypes

from . import _arguments, _loading
from ._errors import VoltKitError

_LARGEST_NUMBER = 0xFFFF
_STEP_ROOM = 64


class PointReadError(VoltKitError):
    """No reading was taken: `status` is the D2K-DASK result of the step that
    failed, `step` that function's name ("D2K_Register_Card",
    "D2K_AI_CH_Config", "D2K_AI_VReadChannel")."""

    def __init__(self, card, channel, status, step):
        super().__init__(f"no reading from card {card}, channel {channel}: {step} "
                         f"returned {status}")
        self.card = card
        self.channel = channel
        self.status = status
        self.step = step


def read_point(card, channel):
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
