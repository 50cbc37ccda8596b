"""voltkit held to include/wavegrab.h: every kit status and terminal
configuration the header defines, by the same names and numbers (a missing,
extra or changed one fails), and each terminal word reaching the driver as
the header's code, from acquire, an Acquisition and the command-line tool
alike; a word none of them knows refused before any driver call."""
import os
import re
import subprocess
from pathlib import Path

import pytest

from conftest import BIN, read_trace_file, traced_calls

HEADER = (Path(os.environ["VOLTKIT_REPO"]) / "include" / "wavegrab.h").read_text(encoding="utf-8")


def defined(prefix):
    """The header's #defines of `prefix`<NAME> (a number): {NAME: number}."""
    found = re.findall(rf"^#define {prefix}(\w+) \((-?\d+)\)", HEADER, re.MULTILINE)
    assert found, f"wavegrab.h defines no {prefix}*"
    return {name: int(value) for name, value in found}


HEADER_TERMINALS = {name.lower(): code for name, code in defined("WAVEGRAB_TERMINAL_").items()}


def test_the_statuses_are_the_headers():
    from voltkit import _codes
    assert _codes.STATUSES == defined("WAVEGRAB_E_")


def test_the_terminal_words_are_the_headers_names():
    from voltkit import _codes
    assert _codes.TERMINALS == HEADER_TERMINALS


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
