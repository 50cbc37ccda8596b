"""Wavegrab's numbers as wavegrab.h defines them: the kit's own statuses
(WAVEGRAB_E_<name>) and warnings (WAVEGRAB_W_<name>) and the terminal
configurations (WAVEGRAB_TERMINAL_<name>),
here by the words acquire() and the command-line tool take, the names in lower
case. tests/python/test_header.py holds both tables to the header."""

STATUSES = {
    "DRIVER_NOT_FOUND": -900001,
    "DRIVER_INCOMPLETE": -900002,
    "OUT_OF_MEMORY": -900003,
    "RESULT_NOT_KEPT": -900004,
    "CANCELLED": -900005,
    "INVALID_ARGUMENT": -900006,
    "CAPACITY": -900007,
    "INVALID_HANDLE": -900008,
    "FUNCTION_MISSING": -900009,
    "BAD_CHANNELS": -900010,
    "BUSY": -900011,
    "NO_SAMPLES": -900012,
    "TOO_MANY_HANDLES": -900013,
    "UNKNOWN_SETTING": -900014,
    "SETTING_TYPE": -900015,
    "SETTING_RANGE": -900016,
    "SETTING_LOCKED": -900017,
}

WARNINGS = {
    "SAMPLES_LOST": 900001,
}

TERMINALS = {
    "default": -1,
    "rse": 10083,
    "nrse": 10078,
    "diff": 10106,
    "pseudodiff": 12529,
}

CANCELLED = STATUSES["CANCELLED"]
CAPACITY = STATUSES["CAPACITY"]
BAD_CHANNELS = STATUSES["BAD_CHANNELS"]
SAMPLES_LOST = WARNINGS["SAMPLES_LOST"]
