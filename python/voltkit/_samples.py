"""Room for the voltages an acquisition hands back: numpy arrays where numpy
is installed, array('d') otherwise. Every element starts as NaN, so those
the driver did not deliver are plain to see."""
import ctypes
from array import array

try:
    import numpy
except ImportError:
    numpy = None


class Grouped:
    """channels × count voltages grouped by channel (channel c's sample i at
    c * count + i), as the one-call acquisition writes them."""

    def __init__(self, channels, count):
        self.channels, self.count = channels, count
        size = channels * count
        if numpy is not None:
            self._flat = numpy.full(size, numpy.nan, dtype=numpy.float64)
            self.address = self._flat.ctypes.data if size else None
        else:
            self._flat = array("d", [float("nan")]) * size
            self.address = self._flat.buffer_info()[0] if size else None

    def result(self):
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

    def __init__(self, channels, scans):
        self.channels = channels
        self.capacity = channels * scans
        self._room = (ctypes.c_double * self.capacity)()
        self.address = ctypes.addressof(self._room)

    def rows(self, scans):
        """The first `scans` scans: a (scans, channels) numpy array, or a list
        of one array('d') per scan."""
        values = memoryview(self._room).cast("B").cast("d")[:scans * self.channels]
        if numpy is not None:
            return numpy.array(values, dtype=numpy.float64).reshape(scans, self.channels)
        flat = array("d", values)
        return [flat[s * self.channels:(s + 1) * self.channels] for s in range(scans)]
