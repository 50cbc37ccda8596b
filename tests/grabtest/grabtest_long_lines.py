"""Grabtest given one long line without a line end (1 GiB natively, under a
memory limit far below it; 600 million bytes under wine, in a 32-bit address
space or wine64's limited one): the answers come out as they would from a short line, and the run
ends with exit status 0. The lines are made as they go into the pipe.
"""

from transcript import Case, WriteLongLine, run
from grabtest_transcripts import (
    BUFFER_UNAVAILABLE, GRABTEST, PROMPTS, acquired, listing)

MEMORY_LIMIT = 256 * 2**20


def five_values(name: str, line: WriteLongLine) -> Case:
    """The line holds rate 1000 and count 5."""
    return Case(name=name, stdin=[line], stdout=PROMPTS + listing(1000.0, 5, 5),
                trace=acquired("1000", 5, 5), memory_limit=MEMORY_LIMIT)


CASES = [
    five_values("long_line_of_blanks_then_answers", WriteLongLine(b"", b" ", lambda n: b"1000 5")),
    five_values("long_run_of_zeros_after_the_point",
                WriteLongLine(b"1000.", b"0", lambda n: b" 5")),
    # The count's digits saturate at 2147483647: no array of that many values.
    Case(name="long_count_saturates", stdin=[WriteLongLine(b"1000 ", b"9")],
         stdout=PROMPTS + BUFFER_UNAVAILABLE, trace=(), memory_limit=MEMORY_LIMIT),
]

if __name__ == "__main__":
    run(CASES, GRABTEST)
