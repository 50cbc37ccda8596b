#!/usr/bin/env python3
"""Checks that a shared library's dynamic symbol table defines exactly the
names given: check_exports.py LIBRARY NAME..."""
import subprocess
import sys


def main():
    library, want = sys.argv[1], set(sys.argv[2:])
    out = subprocess.run(["nm", "-D", "--defined-only", library], check=True,
                         capture_output=True, text=True).stdout
    got = {line.split()[-1] for line in out.splitlines() if line.strip()}
    if got != want:
        print(f"{library}: exports {sorted(got)}, expected {sorted(want)}")
        return 1
    print(f"{library}: exports as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
