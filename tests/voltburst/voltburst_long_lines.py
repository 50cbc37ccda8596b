"""VoltBurst given one long line without a line end (1 GiB natively, under
a memory limit far below it; 600 million bytes under wine, in a 32-bit
address space or wine64's limited one): the answers come out as they would from a short line, and
the run ends with exit status 0. The lines are made as they go into the pipe.
"""

from transcript import Case, Program, WriteLongLine, run
from voltburst_transcripts import (
    SUCCESS_RUN, driver_calls, failure_report, refused_at_start)

MEMORY_LIMIT = 256 * 2**20


def answered(name: str, line: WriteLongLine) -> Case:
    """The line holds rate 1000 and count 100; the wait meets the end of input."""
    return Case(name=name, stdin=[line], memory_limit=MEMORY_LIMIT, **SUCCESS_RUN)


CASES = [
    # No number at all: neither answer is read, both stay 0.
    Case(
        name="long_line_of_blanks",
        stdin=[WriteLongLine(b"", b" ")],
        stdout=failure_report,
        trace=driver_calls(rate="0", count=0, status={"start": -200077},
                           error=refused_at_start("SampClk.Rate", "0")),
        memory_limit=MEMORY_LIMIT,
    ),
    answered("long_line_of_blanks_then_answers", WriteLongLine(b"", b" ", lambda n: b"1000 100")),
    answered("long_run_of_leading_zeros", WriteLongLine(b"", b"0", lambda n: b"1000 100")),
    # 0.(n zeros)1e(n + 4) is 1000 only when every zero is counted.
    answered("long_run_of_zeros_after_the_point",
             WriteLongLine(b"0.", b"0", lambda n: b"1e%d 100" % (n + 4))),
]

if __name__ == "__main__":
    run(CASES, Program(native="voltburst", windows="VoltBurst.exe"))
