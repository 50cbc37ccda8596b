"""VoltBurst's fault sweep: each of its eight driver calls in turn gets an
error and a warning forced on it, and the run must still follow its one
straight sequence.

The five main steps are swept on their own. The error-text fetch runs only
after a failed step, so its faults come on top of an error of each main
step; stop and clear run whenever a task exists, so theirs come alone and
on top of an error of each step after the task's creation. Every case
checks the console text byte for byte (the success line after warnings,
the error line with exactly the text the driver wrote after an error of a
main step, the same report whatever stop and clear return), the whole
trace, that every task is cleared exactly once, that every read is told
the buffer's true capacity, and exit status 0. All cases run in one test;
every failing one is reported.
"""

import re

from kit_support import read_calls
from sweep import (DELIVERED, KINDS, LIMIT_COUNTS, MEMORY_LIMIT, Fault, Platform, fault_case,
                   may_return_null, outcome, reads_fill, status_of, tasks_cleared_once)
from transcript import Case, Program, run
from voltburst_transcripts import (ANSWERS, BUFFER_UNAVAILABLE, ERROR_INFO_CALL, EXIT_PROMPT,
                                   FUNCTIONS, PROMPTS, STEPS, about, driver_calls, error_line,
                                   failure_report, success_report)

COUNT = 100
MAIN = [FUNCTIONS[step] for step in STEPS]
FETCH = "DAQmxGetExtendedErrorInfo"
RELEASE = {"stop": "DAQmxStopTask", "clear": "DAQmxClearTask"}


def fetch_line(fetch: int, failed: str, code: int):
    """The error-text fetch: refused, it writes nothing; otherwise it writes
    the account of the step that failed, which it must still hold."""
    call = f"{ERROR_INFO_CALL} -> {fetch}"
    if fetch < 0:
        return call
    account = about(failed, code, f"NISIM_FAIL Entry: {failed}={code}")
    return re.compile(re.escape(call + " text=") + f'"{account}"')


def sweep_case(faults) -> Case:
    status = {step: status_of(faults, FUNCTIONS[step]) for step in STEPS}
    failed = next((step for step in STEPS if status[step] < 0), None)
    fetch = status_of(faults, FETCH)
    if failed is None:
        stdout = success_report(COUNT)
    elif fetch < 0:
        # The error text stays as it started, all zero.
        stdout = PROMPTS + error_line("") + EXIT_PROMPT
    else:
        stdout = failure_report
    return fault_case(
        faults, COUNT,
        stdin=ANSWERS,
        stdout=stdout,
        trace=driver_calls(
            count=COUNT,
            status=status,
            read=None if status["read"] < 0 else COUNT,
            error=failed and fetch_line(fetch, FUNCTIONS[failed], status[failed]),
            released={step: status_of(faults, function) for step, function in RELEASE.items()},
        ),
    )


def cases():
    for kind in KINDS:
        for function in MAIN:
            yield sweep_case([Fault(function, kind)])
        for function in MAIN:
            yield sweep_case([Fault(FETCH, kind), Fault(function, "error")])
        for release in RELEASE.values():
            yield sweep_case([Fault(release, kind)])
            for function in MAIN[1:]:
                yield sweep_case([Fault(release, kind), Fault(function, "error")])


def report_of(trace) -> str:
    """What the console must show after the calls the trace holds: the
    buffer's refusal without any, else the driver's verdict."""
    if not trace:
        return PROMPTS + BUFFER_UNAVAILABLE + EXIT_PROMPT
    if any(line.startswith(ERROR_INFO_CALL) for line in trace):
        return failure_report(trace)
    read = next((c for c in read_calls(trace) if c and c.function == FUNCTIONS["read"]), None)
    return success_report(int(read.outputs.get("read", -1)) if read else -1)


def limit_case(name: str, count: int, limited: bool, need: str) -> Case:
    return Case(
        name=name + ("_machine_memory" if not limited else ""),
        stdin=f"1000\n{count}\n\n".encode(),
        env={"NISIM_SHORT_READ": str(DELIVERED), **(may_return_null() if not limited else {})},
        stdout=report_of,
        trace=None,
        memory_limit=MEMORY_LIMIT if limited else None,
        checks=(tasks_cleared_once, reads_fill(count), outcome(need)),
    )


def limit_cases(platform: Platform):
    """The limit counts, natively also with no limit but the machine's, and
    the counts around the largest array, which must be refused above it and
    read below it."""
    counts = dict(LIMIT_COUNTS, largest_uint32=2**32 - 1)
    for limited in (True, False) if not platform.wine else (True,):
        for name, count in counts.items():
            yield limit_case(name, count, limited, platform.need(count, limited))
    for name, count in platform.around_largest_array().items():
        yield limit_case(name, count, True, "read" if "below" in name else "refused")


if __name__ == "__main__":
    run([*cases(), *limit_cases(Platform.of_this_run())],
        Program(native="voltburst", windows="VoltBurst.exe"))
