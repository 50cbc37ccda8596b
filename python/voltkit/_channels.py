"""Channel expressions, expanded by Wavegrab itself (no driver call), so that
arrays are sized and columns named before an acquisition starts."""
import ctypes

from . import _loading
from ._codes import BAD_CHANNELS


def expand(channels):
    """The physical channel names of the expression `channels`, in the order
    they are acquired, as a tuple; ValueError when it is not an expression."""
    if not isinstance(channels, str):
        raise TypeError(f"channels must be a str, not {type(channels).__name__}")
    if "\0" in channels:
        # The library would read the expression only up to it.
        raise ValueError(f"channels: {channels!r} holds a NUL character")
    library = _loading.wavegrab()
    expression = channels.encode(_loading.TEXT_ENCODING)
    count = ctypes.c_int32()
    size = library.expand_channels(expression, None, 0, ctypes.byref(count))
    if size == BAD_CHANNELS:
        raise ValueError(f"channels: {channels!r} is not a channel expression: items "
                         f"\"Device/aiN\" or \"Device/aiN:M\" separated by commas")
    if size <= 0:
        raise ValueError(f"channels: {channels!r} cannot be expanded (status {size})")
    names = ctypes.create_string_buffer(size)  # the size counts the terminating NUL
    status = library.expand_channels(expression, names, size, ctypes.byref(count))
    if status != 0:
        raise ValueError(f"channels: {channels!r} cannot be expanded (status {status})")
    return tuple(_loading.text(names).split(", "))
