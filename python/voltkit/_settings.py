"""An acquisition's settings by name, as Wavegrab's settings table holds
them on the handle: every keyword reaches the library by WavegrabSetNumber
or WavegrabSetText, and the library's row decides whether the name exists,
its type and the values it takes. Python adds only its own spelling of
three values: a terminal configuration in words (wavegrab.h's names), a
time-out of None (the library's own) or math.inf (no limit), a sample count
that is an integer."""
import ctypes
import math
import numbers
from typing import Dict, Iterable, List, NamedTuple, Optional, Tuple, Union

from . import _arguments, _codes, _loading
from ._errors import SettingError, SettingTypeError

# The library's time-out "no limit".
_NO_LIMIT = -1.0

# A value as the library takes it: bytes for WavegrabSetText, a float for
# WavegrabSetNumber, None to leave the setting as it is.
Value = Optional[Union[bytes, float]]


class Setting(NamedTuple):
    """One row of the library's settings table: `name`, `type` ("number" or
    "text"), `default` as text ("" when it is required, "auto" when the run
    works it out) and `access` ("rw", or "ro" for read-only)."""
    name: str
    type: str
    default: str
    access: str


def settings() -> List[Setting]:
    """Every setting the library has, in its order (WavegrabListSettings):
    the names acquire() and Acquisition take as keywords, and those an
    Acquisition's setting() reads."""
    listed = _loading.listing(_loading.wavegrab().list_settings)
    return [Setting(*line.split("\t")) for line in listed.splitlines()]


def _terminal(keyword, value):
    return float(_arguments.choice(keyword, value, _codes.TERMINALS))


def _timeout(keyword, value):
    if value is None:
        return None
    seconds = _arguments.real(keyword, value)
    if math.isnan(seconds) or seconds < 0:
        raise ValueError(f"{keyword} must be 0 or more seconds (math.inf: no limit), "
                         f"not {seconds}")
    return _NO_LIMIT if math.isinf(seconds) else seconds


def _samples(keyword, value):
    return _arguments.real(keyword, _arguments.whole(keyword, value))


def _as_given(keyword, value):
    if isinstance(value, str):
        if "\0" in value:
            # The library would read the text only up to it.
            raise ValueError(f"{keyword}: {value!r} holds a NUL character")
        return value.encode(_loading.TEXT_ENCODING)
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"{keyword} must be a number or a str, not {type(value).__name__}")
    return _arguments.real(keyword, value)


# Python's own spelling of these settings' values.
_SPELLINGS = {"terminal": _terminal, "timeout": _timeout, "samples": _samples}
# 1.x's names of settings.
_OLD_NAMES = {"count": "samples"}


def _name(name):
    """A setting's name as the library takes it."""
    if not isinstance(name, str):
        raise TypeError(f"a setting's name must be a str, not {type(name).__name__}")
    if "\0" in name:
        raise ValueError(f"a setting's name {name!r} holds a NUL character")
    return name.encode(_loading.TEXT_ENCODING)


def requested(rate: object, count: object, channels: object, min_volts: object,
              max_volts: object, others: Dict[str, object]) -> List[Tuple[str, bytes, Value]]:
    """The settings an acquisition asks for: the arguments of 1.x's order
    (`count` the old name of `samples`) and every other keyword, each as
    (the keyword given, the setting's name and value for the library);
    TypeError or ValueError, before any library call, for a value Python
    cannot hand over."""
    if count is not None and "samples" in others:
        raise TypeError("count is the old name of samples: give one of them")
    if count is None and "samples" not in others:
        raise TypeError("count (or samples) must be given: the samples per channel")
    asked = {"channels": channels, "min_volts": min_volts, "max_volts": max_volts, "rate": rate}
    if count is not None:
        asked["count"] = count
    asked.update(others)
    found = []
    for keyword, value in asked.items():
        name = _OLD_NAMES.get(keyword, keyword)
        found.append((keyword, _name(name), _SPELLINGS.get(name, _as_given)(keyword, value)))
    return found


def _refusal(status, source, keyword):
    kind = SettingTypeError if status == _codes.STATUSES["SETTING_TYPE"] else SettingError
    return kind(status, _loading.text(source), keyword)


def configure(library, handle, asked: Iterable[Tuple[str, bytes, Value]]) -> None:
    """Sets each of `asked` (from requested()) on the handle, in order; the
    first refusal raised as SettingError (SettingTypeError for the type)."""
    source = ctypes.create_string_buffer(_loading.TEXT_ROOM)
    for keyword, name, value in asked:
        if value is None:
            continue
        put = library.set_text if isinstance(value, bytes) else library.set_number
        status = put(handle, name, value, source, _loading.TEXT_ROOM)
        if status < 0:
            raise _refusal(status, source, keyword)


def number(library, handle, name: str) -> float:
    """A number setting's value on the handle."""
    value = ctypes.c_double()
    source = ctypes.create_string_buffer(_loading.TEXT_ROOM)
    status = library.get_number(handle, _name(name), ctypes.byref(value), source,
                                _loading.TEXT_ROOM)
    if status < 0:
        raise _refusal(status, source, name)
    return value.value


def text(library, handle, name: str) -> str:
    """A text setting's value on the handle."""
    source = ctypes.create_string_buffer(_loading.TEXT_ROOM)
    status, value = _loading.whole_text(
        lambda buffer, size: library.get_text(handle, _name(name), buffer, size, source,
                                              _loading.TEXT_ROOM))
    if status < 0:
        raise _refusal(status, source, name)
    return value


def value(library, handle, name: str) -> Union[float, str]:
    """A setting's value, by the type the library gives it."""
    try:
        return number(library, handle, name)
    except SettingTypeError:
        return text(library, handle, name)
