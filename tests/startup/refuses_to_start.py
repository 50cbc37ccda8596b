#!/usr/bin/env python3
"""A program whose load-time library is missing, or lacks a function, must not
start: the system's loader refuses it, and none of the program's texts
appear. A library in that state must not load.

  refuses_to_start.py --bin DIR [--wine RUNNER] [--loader PROBE] TARGET
                      [--beside FILE...] [--control FILE...]

TARGET, from DIR, is copied into a fresh folder with the --beside files (none:
its library is missing) and started there (under wine when RUNNER is given)
with input for a whole dialogue; with --loader it is a library, which PROBE
(load_probe) loads. As a control, TARGET with the --control files (what it
needs, complete) must start or load.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile


def run_in_fresh_folder(args, files):
    with tempfile.TemporaryDirectory() as folder:
        for f in [os.path.join(args.bin, args.target), *files]:
            shutil.copy(f, folder)
        target = os.path.join(folder, os.path.basename(args.target))
        if args.loader:
            command = [args.loader, target]
        else:
            command = [args.wine, target] if args.wine else [target]
        return subprocess.run(command, input=b"1000 10\n\n", cwd=folder,
                              capture_output=True, timeout=120)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--wine")
    ap.add_argument("--loader")
    ap.add_argument("target")
    ap.add_argument("--beside", nargs="*", default=[])
    ap.add_argument("--control", nargs="*", default=[])
    args = ap.parse_args()
    what = "load" if args.loader else "start"

    ok = True
    refused = run_in_fresh_folder(args, args.beside)
    if refused.returncode == 0 or refused.stdout:
        print(f"{args.target} with {args.beside or 'nothing'} beside it did {what}: "
              f"exit {refused.returncode}, stdout {refused.stdout!r}")
        ok = False
    else:
        print(f"{args.target} refused to {what} (exit {refused.returncode}), as it must: "
              f"{refused.stderr.decode(errors='replace').strip()}")
    control = run_in_fresh_folder(args, args.control)
    if control.returncode != 0 or not control.stdout:
        print(f"{args.target} with {args.control} beside it did not {what}: "
              f"exit {control.returncode}, {control.stdout!r} {control.stderr!r}")
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
