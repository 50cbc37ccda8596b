"""Room for the voltages an acquisition hands back: a numpy array where numpy
is installed, an array('d') otherwise. Every element starts as NaN, so those
the driver did not deliver are plain to see."""
from array import array

try:
    import numpy
except ImportError:
    numpy = None


def new_samples(count):
    """The array and the address of its first element (None when empty)."""
    if numpy is not None:
        samples = numpy.full(count, numpy.nan, dtype=numpy.float64)
        return samples, samples.ctypes.data if count else None
    samples = array("d", [float("nan")]) * count
    return samples, samples.buffer_info()[0] if count else None
