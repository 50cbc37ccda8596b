#!/usr/bin/env python3
"""Ctrl-C's latency in the Python package: a child Python acquiring 60 s
in real time from the stand-in, during voltkit.acquire and during an
Acquisition's iteration, gets SIGINT; the time until its handler of
KeyboardInterrupt runs (the acquisition cancelled and its task cleared)
is measured, ten times each. Prints the median and the largest, and exits
with status 1 when a median is 0.5 s or more.

  PYTHONPATH=tests/support python3 bench/python_interrupt_bench.py [BUILD]
  (BUILD: build/native by default)
"""
import os
import statistics
import sys
import tempfile
from pathlib import Path

from interrupting import CHILD, interrupt_child
from kit_support import environment_without_standin_settings

ROOT = Path(__file__).resolve().parent.parent

ROUNDS = 10
GOAL_SECONDS = 0.5
FORMS = {
    "acquire": "voltkit.acquire(1000.0, 60000)",
    "iteration": "with voltkit.Acquisition(1000.0, 60000) as run:\n        for piece in run: pass",
}


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build" / "native").resolve()
    os.environ.setdefault("VOLTKIT_TEST_BIN", str(build / "bin"))
    failed = False
    for form, acquisition in FORMS.items():
        times = []
        for _ in range(ROUNDS):
            with tempfile.TemporaryDirectory() as folder:
                trace = Path(folder) / "nicaiu.trace"
                env = dict(environment_without_standin_settings(also=("VOLTKIT_LIBRARY_PATH",)),
                           PYTHONPATH=str(build / "python" / "stage"), NISIM_TRACE=str(trace))
                ended = interrupt_child(CHILD.format(acquisition=acquisition), build / "bin", env,
                                        trace)
                if ended.output.split()[:1] != ["interrupted"]:
                    raise SystemExit(f"{form}: the child said {ended.output!r} {ended.errors!r}")
                times.append(ended.seconds_to_first_line)
        median = statistics.median(times)
        print(f"{form}: Ctrl-C handled after {median:.3f} s (median of {ROUNDS}), "
              f"at most {max(times):.3f} s")
        failed |= median >= GOAL_SECONDS
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
