"""Grabtest's fault sweep, through Wavegrab: each driver call of the
library's acquisition procedure in turn gets an error and a warning forced
on it. The error-text fetch runs only after another call's status, so its
faults come on top of an error and of a warning of each other call.

Whatever the fault, Grabtest writes the separator, the heading and its
`len` values, the samples the library copied and 0 where it copied none;
an error, and only an error, ends in the library's report on standard
error; every task is cleared exactly once, every read is told the output
array's true capacity, and the exit status is 0. The exact order of the
library's calls is its in-process sweep's matter (wavegrab_sweep_test).
All cases run in one test; every failing one is reported.
"""

import kit_support
from grabtest_transcripts import BUFFER_UNAVAILABLE, GRABTEST, PROMPTS, listing
from sweep import KINDS, LIMIT_COUNTS, MEMORY_LIMIT, Fault, Platform, fault_case, status_of
from transcript import Case, run

RATE = 1000
COUNT = 100
# The procedure's chain in its order; the read comes after the timing.
STEPS = ("DAQmxCreateTask", "DAQmxCreateAIVoltageChan", "DAQmxCfgSampClkTiming",
         "DAQmxReadAnalogF64", "DAQmxClearTask")
BEFORE_READ = STEPS[:3]
FETCH = "DAQmxGetExtendedErrorInfo"
# Heading of the library's error report; the record's code follows it.
REPORT_HEADING = kit_support.REPORT_HEADING.decode("gbk")


def sweep_case(faults) -> Case:
    errors = [step for step in STEPS if status_of(faults, step) < 0]
    read_runs = not any(status_of(faults, step) < 0 for step in BEFORE_READ)
    delivered = read_runs and status_of(faults, "DAQmxReadAnalogF64") >= 0
    report = ()
    if errors:
        # The first error is the one reported, with the driver's account of
        # it unless the fetch of that account failed.
        code = status_of(faults, errors[0])
        report = (f"{REPORT_HEADING}{code}",)
        if status_of(faults, FETCH) >= 0:
            report += (f"NISIM_FAIL Entry: {errors[0]}={code}",)
    return fault_case(
        faults, COUNT,
        stdin=f"{RATE}\n{COUNT}\n".encode(),
        stdout=PROMPTS + listing(RATE, COUNT, COUNT if delivered else 0),
        # Which calls in which order is the in-process sweep's matter; the
        # rules every sweep keeps hold for any of them.
        trace=None,
        stderr=report,
    )


def cases():
    for kind in KINDS:
        for step in STEPS:
            yield sweep_case([Fault(step, kind)])
        for step in STEPS:
            for under in KINDS:
                yield sweep_case([Fault(FETCH, kind), Fault(step, under)])


def limit_cases(platform: Platform):
    """The limit counts that no array can hold, the largest signed count and
    the count just above the largest array: the program says that it cannot
    have the array and never calls the library. (A count that fits would
    list every one of its values; the library below the largest array is
    wavegrab_limits_test's.)"""
    counts = dict(LIMIT_COUNTS, largest_int32=2**31 - 1)
    counts["just_above_largest_array"] = platform.around_largest_array()["just_above_largest_array"]
    for name, count in counts.items():
        if name != "just_above_largest_array" and platform.need(count, True) != "refused":
            continue
        yield Case(
            name=name,
            stdin=f"{RATE}\n{count}\n".encode(),
            stdout=PROMPTS + BUFFER_UNAVAILABLE,
            trace=(),
            memory_limit=MEMORY_LIMIT,
        )


if __name__ == "__main__":
    run([*cases(), *limit_cases(Platform.of_this_run())], GRABTEST)
