#!/usr/bin/env python3
"""voltkit acquire streams: a run of 10^7 samples (80 MB of values) keeps its
memory as small as a run of 10^5, the CSV written as it arrives and the
picture in fixed memory. Natively the big run also goes under an
address-space limit of 32 MiB (the plain build only: the sanitizers reserve
far more for themselves); under wine the process's peak memory, as the
system counts it, must not grow with the run.

  voltkit_streaming.py --bin DIR [--wine RUNNER]
"""

import os
import resource
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from voltkit_support import path_for_tool, tool_arguments, tool_argv
from kit_support import environment_without_standin_settings, report

SMALL, BIG = 10**5, 10**7
RATE = "250000"  # the stand-in's largest: 400 pieces for the big run
ADDRESS_SPACE = 32 * 2**20
GROWTH_ALLOWED = 16 * 2**20  # the big run's values alone would be 80 MB


def run(argv, env, limit=None):
    """Exit status and peak resident memory in bytes."""
    limits = None if limit is None else (
        lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
    child = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, preexec_fn=limits)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    return child.returncode, usage.ru_maxrss * 1024


def main() -> int:
    args = tool_arguments()
    env = environment_without_standin_settings()
    env["NISIM_VIRTUAL_TIME"] = "1"
    faults = []
    with tempfile.TemporaryDirectory(prefix="voltkit-streaming-") as folder:
        tool = tool_argv(args.bin, args.wine)
        null = "NUL" if args.wine else "/dev/null"
        picture = path_for_tool(Path(folder) / "run.svg", args.wine)
        peaks = {}
        for samples in (SMALL, BIG):
            argv = tool + ["acquire", "-c", "Dev1/ai0:1", "-r", RATE, "-n", str(samples),
                           "-o", null, "--plot", picture]
            limit = None if args.wine else ADDRESS_SPACE
            status, peaks[samples] = run(argv, env, limit)
            if status != 0:
                faults.append(f"{samples} samples: exit status {status}")
            ElementTree.parse(Path(folder) / "run.svg")
        print(f"peak memory: {peaks[SMALL] >> 10} KiB for {SMALL} samples, "
              f"{peaks[BIG] >> 10} KiB for {BIG}")
        if peaks[BIG] > peaks[SMALL] + GROWTH_ALLOWED:
            faults.append(f"memory grew with the run: {peaks[SMALL]} bytes for {SMALL} samples, "
                          f"{peaks[BIG]} for {BIG}")
        size = (Path(folder) / "run.svg").stat().st_size
        if size > 100_000:
            faults.append(f"the picture of {BIG} samples has {size} bytes")
    return report(faults, f"{BIG} samples streamed in bounded memory")


if __name__ == "__main__":
    sys.exit(main())
