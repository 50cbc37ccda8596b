#!/usr/bin/env python3
"""Both console programs run to their end, with exit status 0, when whoever
reads their output goes away before the first prompt.

  output_reader_gone.py --bin DIR [--wine RUNNER] PROGRAM ...
"""
import argparse
import os
import subprocess
import sys

from kit_support import environment_without_standin_settings


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--wine")
    ap.add_argument("programs", nargs="+")
    args = ap.parse_args()
    env = environment_without_standin_settings()
    env["NISIM_VIRTUAL_TIME"] = "1"
    failed = False
    for program in args.programs:
        path = os.path.join(args.bin, program)
        command = [args.wine, path] if args.wine else [path]
        run = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, env=env)
        run.stdout.close()
        run.communicate(input=b"1000\n100\n\n", timeout=120)
        if run.returncode != 0:
            print(f"{program}: exit status {run.returncode} once its output's reader had gone")
            failed = True
        else:
            print(f"{program}: exit status 0")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
