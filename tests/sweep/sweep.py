"""What the program sweeps share: the faults they force on the simulated
NI-DAQmx driver (NISIM_FAIL), and the rules every run's trace must keep
whatever the fault.

The sweeps build on the transcript runner (tests/transcripts) and on the
programs' own transcript tables, whose texts and driver calls they reuse.
"""

import argparse
import os
import re
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, List, Optional, Sequence

import kit_support
from kit_support import read_calls
from transcript import WAIT_SECONDS, Case, Program, Target

# Statuses the stand-in never gives of its own, so a text that names them
# can only be the account of the forced one.
STATUS = {"error": -200555, "warning": 200555}
KINDS = tuple(STATUS)


@dataclass(frozen=True)
class Fault:
    function: str
    kind: str

    @property
    def status(self) -> int:
        return STATUS[self.kind]

    @property
    def name(self) -> str:
        return f"{self.function}_{self.kind}"


def fail_setting(faults: Sequence[Fault]) -> dict:
    """The stand-in's variable that forces the faults."""
    return {"NISIM_FAIL": ",".join(f"{f.function}={f.status}" for f in faults)}


def case_name(faults: Sequence[Fault]) -> str:
    """The first fault is the one swept; the others are what it comes after."""
    return "_after_".join(f.name for f in faults)


def status_of(faults: Sequence[Fault], function: str) -> int:
    return next((f.status for f in faults if f.function == function), 0)


def tasks_cleared_once(trace: Sequence[str]) -> List[str]:
    """Every task a creation handed out is cleared exactly once, and no call
    uses a task that was never created or has been cleared."""
    findings = []
    live = set()
    cleared = set()
    for line, call in zip(trace, read_calls(trace)):
        if call is None:
            findings.append(f"not a driver call: {line!r}")
            continue
        created = call.outputs.get("task", "")
        if call.function == "DAQmxCreateTask" and re.fullmatch(r"T\d+", created):
            live.add(created)
            continue
        task = call.args[0] if call.args and re.fullmatch(r"T\d+", call.args[0]) else None
        if task is None:
            continue
        if task not in live:
            state = "cleared" if task in cleared else "never created"
            findings.append(f"{line!r} uses task {task}, {state}")
        elif call.function == "DAQmxClearTask":
            live.remove(task)
            cleared.add(task)
    findings += [f"task {task} never cleared" for task in sorted(live)]
    return findings


def reads_fill(count: int) -> Callable[[Sequence[str]], List[str]]:
    """A rule: the count the timing is given and the capacity every read is
    told both equal the count asked for, which is the number of values the
    buffer holds (argument 6 of both calls)."""

    def rule(trace: Sequence[str]) -> List[str]:
        findings = []
        for line, call in zip(trace, read_calls(trace)):
            if call and call.function in SIZED_CALLS and call.args[5:6] != [str(count)]:
                findings.append(f"{SIZED_CALLS[call.function]} other than {count}: {line!r}")
        return findings

    return rule


SIZED_CALLS = {"DAQmxCfgSampClkTiming": "a sample count", "DAQmxReadAnalogF64": "a capacity"}


def fault_case(faults: Sequence[Fault], count: int, **expected) -> Case:
    """A swept case: named after its faults, which the stand-in forces, and
    held to the rules every run keeps whatever the fault, for `count` values
    asked for; `expected` is the rest of the case (its stdin, stdout, trace)."""
    return Case(name=case_name(faults), env=fail_setting(faults),
                checks=(tasks_cleared_once, reads_fill(count)), **expected)


# The limit cases: counts where sizes run out, the same on every platform.
# Past 2^28 values an array exceeds the largest object of a 32-bit process;
# at 2^29 its bytes reach 2^32.
LIMIT_COUNTS = {
    "largest_object_on_32_bit": 2**28 - 1,
    "past_largest_object_on_32_bit": 2**28,
    "bytes_just_below_2_32": 2**29 - 1,
    "bytes_2_32": 2**29,
    "bytes_just_above_2_32": 2**29 + 1,
}
# The memory a limited case may obtain natively (under wine the address
# space is the limit: a 32-bit process's own, a 64-bit one's as the runner
# sets it), and what every read of a limit case delivers, so that no huge
# buffer is ever filled.
MEMORY_LIMIT = 256 << 20
DELIVERED = 10


def may_return_null() -> dict:
    """For a case with no limit but the machine's: the sanitizer's allocator
    hands back null for what it cannot get, as the plain one does, instead
    of ending the program."""
    options = os.environ.get("ASAN_OPTIONS", "")
    return {"ASAN_OPTIONS": ":".join(filter(None, [options, "allocator_may_return_null=1"]))}


@dataclass(frozen=True)
class Platform:
    """How the programs run, as the test's options say: the folder of the
    build, wine's runner (the Windows build) and the sanitizer build."""

    bin: Path
    wine: Optional[str]
    sanitized: bool

    @staticmethod
    def of_this_run() -> "Platform":
        parser = argparse.ArgumentParser(add_help=False)
        parser.add_argument("--bin", type=Path)
        parser.add_argument("--wine")
        parser.add_argument("--sanitized", action="store_true")
        args, _ = parser.parse_known_args()
        return Platform(args.bin, args.wine, args.sanitized)

    @property
    def largest_object(self) -> int:
        """Values of the largest object a process may have (PTRDIFF_MAX bytes)."""
        bits = kit_support.windows_bits() if self.wine else 64
        return 2**(bits - 1) // 8 - 1

    def memory_limit(self, limited: bool) -> Optional[int]:
        """The bytes a process of this run may have at most: a limited case's
        natively, under wine64 the address space of every process; None when
        only the address space of a 32-bit process, or the machine, limits it."""
        if self.wine:
            return kit_support.wine_address_space()
        return MEMORY_LIMIT if limited else None

    def need(self, count: int, limited: bool) -> str:
        """"refused" when no buffer of `count` values can be had, else "either"."""
        limit = self.memory_limit(limited)
        if count > self.largest_object or (limit is not None and count * 8 > limit):
            return "refused"
        return "either"

    def largest_array(self) -> int:
        """The largest array the probe gets when started as a limited case."""
        probe = Case(name="largest_array", stdin=b"", stdout="", trace=(),
                     memory_limit=MEMORY_LIMIT)
        target = Target(Program(native="largest_array", windows="largest_array.exe"), self.bin,
                        self.wine, self.sanitized)
        with tempfile.TemporaryDirectory(prefix="largest-array-") as work:
            done = subprocess.run(target.argv, env=target.environment(probe, Path(work) / "trace"),
                                  preexec_fn=target.start_limits(probe), stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=WAIT_SECONDS, check=True)
        return int(done.stdout)

    def around_largest_array(self) -> dict:
        """Counts below and above the largest array the probe could have:
        a quarter below leaves room for what the programs' own code and
        libraries take besides the probe's (under wine a 32-bit address
        space, whose layout varies); an eighth above is beyond any."""
        if self.bin is None:  # only listing the cases
            return {"just_below_largest_array": 0, "just_above_largest_array": 0}
        largest = self.largest_array()
        return {"just_below_largest_array": largest - largest // 4,
                "just_above_largest_array": largest + largest // 8}


def outcome(need: str) -> Callable[[Sequence[str]], List[str]]:
    """A rule: "refused", the program got no buffer and called no driver
    function; "read", it got one and read into it; "either" holds always."""

    def rule(trace: Sequence[str]) -> List[str]:
        reads = [line for line in trace if line.startswith("DAQmxReadAnalogF64(")]
        if need == "refused" and trace:
            return ["driver calls for a count no buffer can hold:", *trace]
        if need == "read" and not reads:
            return ["no read for a count a buffer can hold:", *trace]
        return []

    return rule
