#!/usr/bin/env python3
"""Runs the type library generator twice and checks that both runs wrote the same bytes."""

import os
import subprocess
import sys
import tempfile


def main():
    generator = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        outputs = []
        for run in ("first", "second"):
            path = os.path.join(folder, run + ".tlb")
            subprocess.run([sys.executable, generator, path], check=True)
            with open(path, "rb") as tlb:
                outputs.append(tlb.read())
    first, second = outputs
    if not first.startswith(b"MSFT"):
        sys.exit("the output is no MSFT type library: %r" % first[:16])
    if first != second:
        differing = next((i for i, (a, b) in enumerate(zip(first, second)) if a != b),
                         min(len(first), len(second)))
        sys.exit("two runs differ (sizes %d and %d), first at byte %d"
                 % (len(first), len(second), differing))
    print("two runs wrote the same %d bytes" % len(first))


if __name__ == "__main__":
    main()
