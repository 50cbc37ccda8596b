#!/usr/bin/env python3
"""Checks the library search paths of every ELF file found: each entry of
DT_RUNPATH and DT_RPATH must be an absolute folder or one given from the
file's own folder ($ORIGIN). An empty entry means the current directory and a
relative one is taken from it: either lets a library planted there be loaded.

  runpaths.py --readelf READELF [PATH ...] [--install BUILD --cmake CMAKE]
              [--package ARCHIVE]

A PATH is a folder, searched through, or a file. --install installs the build
tree BUILD into its own dist/ and checks that; --package checks the release
package unpacked into a temporary folder. No ELF file at all is a fault:
there was nothing to check.
"""
import argparse
import contextlib
import os
import re
import subprocess
import sys
from pathlib import Path

from kit_support import report
from sdk_support import unpacked

SEARCH_PATH = re.compile(r"\((RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\]$")
ORIGIN = re.compile(r"^\$(ORIGIN|\{ORIGIN\})(/|$)")


def elf_files(path: Path):
    """The ELF files at `path` (a file, or every file under a folder), links
    left out: what they name is checked where it lies."""
    candidates = [path] if path.is_file() else sorted(
        Path(folder) / name for folder, _, names in os.walk(path) for name in names)
    for candidate in candidates:
        if candidate.is_symlink() or not candidate.is_file():
            continue
        with open(candidate, "rb") as f:
            if f.read(4) == b"\x7fELF":
                yield candidate


def search_paths(readelf: str, binary: Path):
    """(tag, entries) of each search path in the file's dynamic section."""
    dump = subprocess.run([readelf, "-d", "-W", str(binary)], check=True,
                          capture_output=True, text=True).stdout
    for line in dump.splitlines():
        found = SEARCH_PATH.search(line)
        if found:
            yield found.group(1), found.group(2)


def entry_faults(tag: str, value: str):
    for number, entry in enumerate(value.split(":"), 1):
        if entry == "":
            yield f"{tag} entry {number} of \"{value}\" is empty (the current directory)"
        elif not entry.startswith("/") and not ORIGIN.match(entry):
            yield f"{tag} entry {number} of \"{value}\" is relative to the current directory"


def check(readelf: str, roots: list, faults: list) -> int:
    """Checks every ELF file under the roots; returns how many there were."""
    count = 0
    for root in roots:
        for binary in elf_files(root):
            count += 1
            for tag, value in search_paths(readelf, binary):
                faults.extend(f"{binary}: {fault}" for fault in entry_faults(tag, value))
    return count


def install(cmake: str, build: Path) -> Path:
    dist = build / "dist"
    subprocess.run([cmake, "--install", str(build), "--prefix", str(dist)], check=True,
                   capture_output=True, text=True)
    return dist


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--readelf", required=True)
    ap.add_argument("paths", nargs="*", type=Path)
    ap.add_argument("--install", type=Path, metavar="BUILD")
    ap.add_argument("--cmake")
    ap.add_argument("--package", type=Path)
    args = ap.parse_args()

    roots = list(args.paths)
    if args.install:
        roots.append(install(args.cmake, args.install))
    faults = []
    with contextlib.ExitStack() as stack:
        if args.package:
            roots.append(stack.enter_context(unpacked(args.package))[1])
        count = check(args.readelf, roots, faults)
    if count == 0:
        faults.append("no ELF file in " + ", ".join(str(r) for r in roots))
    return report(faults, f"{count} ELF files, every search path entry absolute or from $ORIGIN")


if __name__ == "__main__":
    sys.exit(main())
