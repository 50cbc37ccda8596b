"""Room for the voltages an acquisition hands back: numpy arrays where numpy
is installed, array('d') otherwise. Every element starts as NaN, so those
the driver did not deliver are plain to see. And the caller's own room, for
reads that hand nothing back but fill it."""
import ctypes
import sys
from array import array
from typing import List, Tuple, Union

try:
    import numpy
except ImportError:
    numpy = None

_DOUBLES = ctypes.POINTER(ctypes.c_double)
# What an acquisition hands back: numpy arrays where numpy is installed,
# otherwise array('d'), one per channel (acquire) or per scan (a piece).
Voltages = Union["numpy.ndarray", "array[float]", List["array[float]"]]


class Grouped:
    """channels × count voltages grouped by channel (channel c's sample i at
    c * count + i), as the one-call acquisition writes them."""

    def __init__(self, channels: int, count: int) -> None:
        self.channels, self.count = channels, count
        size = channels * count
        # `data` is where the library writes them.
        if numpy is not None:
            self._flat = numpy.full(size, numpy.nan, dtype=numpy.float64)
            self.data = self._flat.ctypes.data_as(_DOUBLES)
        else:
            self._flat = array("d", [float("nan")]) * size
            self.data = ctypes.cast(self._flat.buffer_info()[0], _DOUBLES)

    def result(self) -> Voltages:
        """One channel: its `count` values. Several: a (channels, count)
        numpy array, or a list of one array('d') per channel."""
        if self.channels == 1:
            return self._flat
        if numpy is not None:
            return self._flat.reshape(self.channels, self.count)
        return [self._flat[c * self.count:(c + 1) * self.count] for c in range(self.channels)]


class Piece:
    """Room for the scans of one read, interleaved by scan (scan s, channel c
    at s * channels + c), as the piece-by-piece read writes them."""

    def __init__(self, channels: int, scans: int) -> None:
        self.channels = channels
        self.capacity = channels * scans
        # Where the library writes them.
        self.data = (ctypes.c_double * self.capacity)()

    def rows(self, scans: int) -> Voltages:
        """The first `scans` scans: a (scans, channels) numpy array, or a list
        of one array('d') per scan."""
        values = memoryview(self.data).cast("B").cast("d")[:scans * self.channels]
        if numpy is not None:
            return numpy.array(values, dtype=numpy.float64).reshape(scans, self.channels)
        flat = array("d", values)
        return [flat[s * self.channels:(s + 1) * self.channels] for s in range(scans)]


# The buffer formats of a double in this machine's byte order.
_DOUBLE_FORMATS = {"d", "@d", "=d", "<d" if sys.byteorder == "little" else ">d"}


def callers_room(buffer: object, channels: int, largest: int) -> Tuple[ctypes.c_double, int]:
    """Where the library may write whole scans into the caller's `buffer`
    (any writable, contiguous buffer of doubles: an array('d'), a float64
    numpy array), and its room in values, at most `largest`: TypeError for
    another kind of buffer, ValueError for one that holds less than a scan
    of `channels` values. The place keeps the buffer's memory exported, so
    that it cannot be resized while the library writes into it."""
    try:
        view = memoryview(buffer)
    except TypeError:
        raise TypeError(f"read_into needs an array('d') or a float64 numpy array, not "
                        f"{type(buffer).__name__}") from None
    with view:
        if view.format not in _DOUBLE_FORMATS:
            raise TypeError(f"read_into needs a buffer of doubles (array('d'), a float64 numpy "
                            f"array), not one of format {view.format!r}")
        if view.readonly or not view.c_contiguous:
            raise TypeError("read_into needs a writable, contiguous buffer")
        values = view.nbytes // ctypes.sizeof(ctypes.c_double)
    if values < channels:
        raise ValueError(f"the buffer holds {values} values, less than one scan of {channels}")
    return ctypes.c_double.from_buffer(buffer), min(values, largest)
