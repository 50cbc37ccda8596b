#!/usr/bin/env python3
"""The kit as a subproject: a tiny outer project that adds the source tree
with add_subdirectory(<source> kit) configures and builds (without the kit's
tests); the kit's libraries and programs land in the kit's own binary
folder, compiled with the kit's options; the outer project's program, linked
to Wavegrab's target, sees include/ but neither the kit's options nor its
source root, and gets the kit's version from the library.

Usage: subproject.py --cmake <cmake> --generator <generator> --source <source tree>
                     --version <x.y.z> <kit binary file name>...
"""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

from kit_support import report

OUTER_PROJECT = """cmake_minimum_required(VERSION 3.25)
project(KitHost LANGUAGES C CXX)
add_subdirectory("{source}" kit)
add_executable(kit_version kit_version.c)
target_link_libraries(kit_version PRIVATE wavegrab)
"""

# Unused on purpose: -Werror from the kit would refuse it.
OUTER_PROGRAM = """#include <stdio.h>
#include "wavegrab.h"

int main(int argc, char** argv) {
  char text[32];
  int unused;
  WavegrabVersion(text, (int32_t)sizeof text);
  printf("%s\\n", text);
  return 0;
}
"""


def compile_flags(tree: Path) -> dict:
    """Each compiled source's command, by the source's file name."""
    entries = json.loads((tree / "compile_commands.json").read_text(encoding="utf-8"))
    return {Path(e["file"]).name: e["command"] for e in entries}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--generator", required=True)
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("binaries", nargs="+")
    args = parser.parse_args()

    faults = []
    with tempfile.TemporaryDirectory() as temp:
        outer = Path(temp) / "outer project"
        outer.mkdir()
        (outer / "CMakeLists.txt").write_text(
            OUTER_PROJECT.format(source=args.source.resolve().as_posix()), encoding="utf-8")
        (outer / "kit_version.c").write_text(OUTER_PROGRAM, encoding="utf-8")
        tree = Path(temp) / "tree"
        steps = [[args.cmake, "-S", str(outer), "-B", str(tree), "-G", args.generator,
                  "-DCMAKE_BUILD_TYPE=Release", "-DKIT_BUILD_TESTS=OFF",
                  "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"],
                 [args.cmake, "--build", str(tree), "--parallel", "2"]]
        for step in steps:
            done = subprocess.run(step, capture_output=True, text=True, timeout=1800)
            if done.returncode != 0:
                return report([f"{' '.join(step[:2])} failed\n{done.stdout}{done.stderr}"], "")

        for name in args.binaries:
            if not (tree / "kit" / "bin" / name).is_file():
                faults.append(f"kit/bin/{name} is not built")
        commands = compile_flags(tree)
        kit_source = commands.get("number_reader.cpp", "")
        if "-Werror" not in kit_source:
            faults.append(f"the kit's own source lacks its options: {kit_source}")
        outer_source = commands.get("kit_version.c", "")
        root = f"-I{args.source.resolve().as_posix()} "
        for leaked in ("-Werror", root):
            if leaked in outer_source + " ":
                faults.append(f"the outer project's program gets {leaked.strip()}: {outer_source}")
        if f"-I{(args.source.resolve() / 'include').as_posix()}" not in outer_source:
            faults.append(f"the outer project's program lacks include/: {outer_source}")
        done = subprocess.run([str(tree / "kit_version")], capture_output=True, text=True,
                              timeout=60)
        if done.stdout.strip() != args.version:
            faults.append(f"kit_version says {done.stdout.strip()!r}, expected {args.version}")
    return report(faults, f"the kit builds as a subproject: {len(args.binaries)} binaries")


if __name__ == "__main__":
    sys.exit(main())
