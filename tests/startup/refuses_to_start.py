#!/usr/bin/env python3
"""A program whose load-time libraries are missing must not start: the
system's loader refuses it, and none of the program's texts appear.

  refuses_to_start.py --bin DIR [--wine RUNNER] PROGRAM

PROGRAM, from DIR, is copied alone into a fresh folder and started there
(under wine when RUNNER is given) with input for a whole dialogue.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--wine")
    ap.add_argument("program")
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(args.bin, args.program), folder)
        exe = os.path.join(folder, os.path.basename(args.program))
        command = [args.wine, exe] if args.wine else [exe]
        run = subprocess.run(command, input=b"1000 10\n\n", cwd=folder,
                             capture_output=True, timeout=120)
    if run.returncode == 0 or run.stdout:
        print(f"{args.program} started: exit {run.returncode}, stdout {run.stdout!r}")
        return 1
    print(f"{args.program} refused to start (exit {run.returncode}), as it must")
    return 0


if __name__ == "__main__":
    sys.exit(main())
