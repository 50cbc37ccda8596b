"""Checks of the callers' arguments, before any library sees them."""
import math
import numbers
import operator
from typing import Mapping, TypeVar

_Choice = TypeVar("_Choice")

# Integers beyond this many bits are described, not written out (a long one
# cannot even be turned into a text).
_SHOWN_BITS = 128


def real(name, value):
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"{name} must be a real number, not {type(value).__name__}")
    try:
        return float(value)
    except OverflowError:
        raise ValueError(f"{name} must be a number within the range of a float") from None


def finite(name, value):
    number = real(name, value)
    if not math.isfinite(number):
        raise ValueError(f"{name} must be a finite number, not {number}")
    return number


def whole(name, value):
    if isinstance(value, bool):
        raise TypeError(f"{name} must be an integer, not bool")
    try:
        return operator.index(value)
    except TypeError:
        raise TypeError(f"{name} must be an integer, not {type(value).__name__}") from None


def integer(name, value, low, high):
    number = whole(name, value)
    if not low <= number <= high:
        shown = number if number.bit_length() <= _SHOWN_BITS else \
            f"an integer of {number.bit_length()} bits"
        raise ValueError(f"{name} must be from {low} to {high}, not {shown}")
    return number


def choice(name: str, value: object, choices: Mapping[str, _Choice]) -> _Choice:
    """What `value`, one of the words `choices` holds, stands for."""
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a str, not {type(value).__name__}")
    if value not in choices:
        raise ValueError(f"{name} must be one of {', '.join(choices)}, not {value!r}")
    return choices[value]
