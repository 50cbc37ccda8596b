"""What the program sweeps share: the faults they force on the simulated
NI-DAQmx driver (NISIM_FAIL), and the rules every run's trace must keep
whatever the fault.

The sweeps build on the transcript runner (tests/transcripts) and on the
programs' own transcript tables, whose texts and driver calls they reuse.
"""

import re
import sys
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, List, Sequence

TESTS = Path(__file__).resolve().parent.parent
for folder in ("transcripts", "voltburst", "grabtest"):
    sys.path.insert(0, str(TESTS / folder))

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


CALL = re.compile(r"(\w+)\((.*)\) -> (-?\d+)((?: \w+=.*)?)")


def parse(line: str):
    """A trace line as (function, arguments, status, outputs); None when it
    is no call at all."""
    match = CALL.fullmatch(line)
    if not match:
        return None
    function, arguments, status, outputs = match.groups()
    return function, arguments.split(", "), int(status), outputs


def tasks_cleared_once(trace: Sequence[str]) -> List[str]:
    """Every task a creation handed out is cleared exactly once, and no call
    uses a task that was never created or has been cleared."""
    findings = []
    live = set()
    cleared = set()
    for line in trace:
        call = parse(line)
        if call is None:
            findings.append(f"not a driver call: {line!r}")
            continue
        function, arguments, _, outputs = call
        created = re.search(r" task=(T\d+)", outputs)
        if function == "DAQmxCreateTask" and created:
            live.add(created.group(1))
            continue
        task = arguments[0] if re.fullmatch(r"T\d+", arguments[0]) else None
        if task is None:
            continue
        if task not in live:
            state = "cleared" if task in cleared else "never created"
            findings.append(f"{line!r} uses task {task}, {state}")
        elif function == "DAQmxClearTask":
            live.remove(task)
            cleared.add(task)
    findings += [f"task {task} never cleared" for task in sorted(live)]
    return findings


def reads_fill(count: int) -> Callable[[Sequence[str]], List[str]]:
    """A rule: the capacity every read is told equals the count asked for,
    which is the number of values the program's buffer holds."""

    def rule(trace: Sequence[str]) -> List[str]:
        findings = []
        for line in trace:
            call = parse(line)
            if call and call[0] == "DAQmxReadAnalogF64" and call[1][5] != str(count):
                findings.append(f"read with a capacity other than {count}: {line!r}")
        return findings

    return rule
