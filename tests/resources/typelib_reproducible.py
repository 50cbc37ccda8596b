#!/usr/bin/env python3
"""Runs the type library generator twice for each platform it writes for and checks that
both runs wrote the same bytes."""

import os
import subprocess
import sys
import tempfile


def outputs_of(generator, folder, platform):
    outputs = []
    for run in ("first", "second"):
        path = os.path.join(folder, f"{platform}-{run}.tlb")
        subprocess.run([sys.executable, generator, path, platform], check=True)
        with open(path, "rb") as tlb:
            outputs.append(tlb.read())
    return outputs


def main():
    generator = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        for platform in ("win32", "win64"):
            first, second = outputs_of(generator, folder, platform)
            if not first.startswith(b"MSFT"):
                sys.exit("%s: the output is no MSFT type library: %r" % (platform, first[:16]))
            if first != second:
                differing = next((i for i, (a, b) in enumerate(zip(first, second)) if a != b),
                                 min(len(first), len(second)))
                sys.exit("%s: two runs differ (sizes %d and %d), first at byte %d"
                         % (platform, len(first), len(second), differing))
            print("%s: two runs wrote the same %d bytes" % (platform, len(first)))


if __name__ == "__main__":
    main()
