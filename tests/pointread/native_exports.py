#!/usr/bin/env python3
"""The dynamic symbols a native library defines, as nm reads them, must be
exactly the names given.

  native_exports.py --bin DIR LIBRARY NAME ...
"""
import argparse
import os
import subprocess
import sys


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("library")
    ap.add_argument("names", nargs="+")
    args = ap.parse_args()
    path = os.path.join(args.bin, args.library)
    listing = subprocess.run(["nm", "-D", "--defined-only", path], check=True,
                             capture_output=True, text=True).stdout
    got = sorted(line.split()[-1] for line in listing.splitlines() if line.strip())
    want = sorted(args.names)
    if got != want:
        print(f"{path}: defines {got}, expected {want}")
        return 1
    print(f"{path}: defines exactly {want}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
