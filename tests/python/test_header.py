"""voltkit held to include/wavegrab.h and pointread.h: every kit status,
warning and terminal configuration the header defines, by the same names and numbers (a
missing, extra or changed one fails); the settings the library lists, by the
names, types, defaults and access the header documents; every export the
package binds, typed as the header declares it; each terminal word reaching
the driver as the header's code, from acquire, an Acquisition and the
command-line tool alike; a word none of them knows refused before any
driver call."""
import ctypes
import os
import re
import subprocess

import pytest

from conftest import BIN, HEADER, INCLUDE, defined, read_trace_file, traced_calls

POINTREAD_HEADER = (INCLUDE / "pointread.h").read_text(encoding="utf-8")


HEADER_TERMINALS = {name.lower(): code for name, code in defined("WAVEGRAB_TERMINAL_").items()}


def test_the_statuses_are_the_headers():
    from voltkit import _codes
    assert _codes.STATUSES == defined("WAVEGRAB_E_")


def test_the_warnings_are_the_headers():
    from voltkit import _codes
    assert _codes.WARNINGS == defined("WAVEGRAB_W_")


def test_the_terminal_words_are_the_headers_names():
    from voltkit import _codes
    assert _codes.TERMINALS == HEADER_TERMINALS


def documented_settings():
    """The settings the header's list documents: (name, type, access, default
    as WavegrabListSettings writes it; None for a read-only one)."""
    found = re.findall(r"^ \*   (\w+) +(number|text), (required|read-only|default (\S+?)):",
                       HEADER, re.MULTILINE)
    assert found, "wavegrab.h documents no settings"
    macros = defined("WAVEGRAB_")
    rows = []
    for name, kind, said, default in found:
        if said == "read-only":
            rows.append((name, kind, "ro", None))
        else:
            default = str(macros[default[len("WAVEGRAB_"):]]) if default.startswith(
                "WAVEGRAB_") else default
            rows.append((name, kind, "rw", default))
    return rows


def test_the_settings_listed_are_those_the_header_documents(kit):
    assert [(s.name, s.type, s.access, s.default if s.access == "rw" else None)
            for s in kit.settings()] == documented_settings()


# The header's C types as ctypes has them; any other pointer is POINTER() of
# its target.
C_TYPES = {"void": None, "int32_t": ctypes.c_int32, "uint16_t": ctypes.c_uint16,
           "double": ctypes.c_double, "intptr_t": ctypes.c_ssize_t, "char*": ctypes.c_char_p,
           "const char*": ctypes.c_char_p, "void*": ctypes.c_void_p}


def ctypes_type(declared):
    declared = re.sub(r"\s*\*", "*", " ".join(declared.split()))
    if declared in C_TYPES:
        return C_TYPES[declared]
    assert declared.endswith("*"), f"no ctypes type for {declared}"
    return ctypes.POINTER(ctypes_type(declared[:-1]))


def declarations():
    """{export: (convention, restype, argtypes)} of both headers."""
    found = re.findall(r"^(?:WAVEGRAB|POINTREAD)_API (.+?) (?:WAVEGRAB|POINTREAD)_(CDECL|STDCALL) "
                       r"(\w+)\((.*?)\);", HEADER + POINTREAD_HEADER, re.MULTILINE | re.DOTALL)
    assert len(found) > 20, "the headers' declarations were not found"
    # Each parameter is its type and its name.
    return {name: (convention, ctypes_type(result),
                   tuple(ctypes_type(parameter.rsplit(None, 1)[0])
                         for parameter in parameters.split(",")))
            for result, convention, name, parameters in found}


def test_every_export_the_package_binds_is_typed_as_the_header_declares_it(kit):
    from voltkit import _loading
    bound = [function for library in (_loading.wavegrab(), _loading.pointread())
             for function in vars(library).values() if isinstance(function, ctypes._CFuncPtr)]
    assert len(bound) > 10
    declared = declarations()
    # The package binds every one with ctypes.CDLL, the cdecl convention.
    prototypes = {function.__name__: ("CDECL", function.restype, tuple(function.argtypes))
                  for function in bound}
    assert prototypes == {name: declared.get(name) for name in prototypes}


def created_channel_terminal(trace):
    """The terminal configuration of the one channel the trace's task got."""
    created = [call for call in read_trace_file(trace)
               if call and call.function == "DAQmxCreateAIVoltageChan"]
    assert len(created) == 1
    return int(created[0].args[3])


def by_acquire(kit, word, tmp_path):
    kit.acquire(1000.0, 10, terminal=word)


def by_acquisition(kit, word, tmp_path):
    with kit.Acquisition(1000.0, 10, terminal=word) as run:
        assert sum(len(piece) for piece in run) == 10


def by_the_command_line(kit, word, tmp_path):
    subprocess.run([os.path.join(BIN, "voltkit"), "acquire", "-c", "Dev1/ai0", "-r", "1000",
                    "-n", "10", "--terminal", word, "-o", str(tmp_path / "run.csv")],
                   check=True, capture_output=True, timeout=300)


CALLERS = [by_acquire, by_acquisition, by_the_command_line]


@pytest.mark.parametrize("word, code", sorted(HEADER_TERMINALS.items()))
@pytest.mark.parametrize("caller", CALLERS, ids=[caller.__name__ for caller in CALLERS])
def test_a_terminal_word_reaches_the_driver_as_the_headers_code(
        kit, tmp_path, caller, word, code):
    caller(kit, word, tmp_path)
    assert created_channel_terminal(os.environ["NISIM_TRACE"]) == code


def test_the_default_terminal_is_the_drivers_default(kit):
    kit.acquire(1000.0, 10)
    with kit.Acquisition(1000.0, 10) as run:
        list(run)
    created = [call.args[3] for call in read_trace_file(os.environ["NISIM_TRACE"])
               if call and call.function == "DAQmxCreateAIVoltageChan"]
    assert created == [str(HEADER_TERMINALS["default"])] * 2


# (terminal, the exception, what its text says)
REFUSED = [
    ("single", ValueError, "terminal must be one of default, rse, nrse, diff, pseudodiff, "
                           "not 'single'"),
    ("RSE", ValueError, "terminal must be one of default, rse, nrse, diff, pseudodiff, not 'RSE'"),
    ("", ValueError, "terminal must be one of default, rse, nrse, diff, pseudodiff, not ''"),
    (10083, TypeError, "terminal must be a str, not int"),
    (None, TypeError, "terminal must be a str, not NoneType"),
]
STARTS = [
    lambda kit, terminal: kit.acquire(1000.0, 10, terminal=terminal),
    lambda kit, terminal: kit.Acquisition(1000.0, 10, terminal=terminal),
]


@pytest.mark.parametrize("terminal, kind, text", REFUSED, ids=[repr(c[0]) for c in REFUSED])
@pytest.mark.parametrize("start", STARTS, ids=["acquire", "Acquisition"])
def test_a_terminal_not_named_so_is_refused_before_any_driver_call(
        kit, start, terminal, kind, text):
    with pytest.raises(kind) as refused:
        start(kit, terminal)
    assert str(refused.value) == text
    assert traced_calls(os.environ["NISIM_TRACE"]) == []
