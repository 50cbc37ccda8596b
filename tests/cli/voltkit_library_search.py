#!/usr/bin/env python3
"""voltkit point loads Pointread from the program's own folder or by the
system's search, never from the current directory, and Pointread's card
driver is not taken from there either: the program lies in a folder of its
own, and the current directory holds what it lacks.

  voltkit_library_search.py --bin DIR [--wine RUNNER]
"""

import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from voltkit_support import ACQUIRE_FILES, POINT_FILES, tool_arguments
from kit_support import environment_without_standin_settings, report

POINTREAD, CARD_DRIVER = POINT_FILES
LOAD_REFUSED = re.compile(rb"voltkit: cannot load (libpointread\.so\.1|Pointread\.dll): .+\r?\n")


def point(program, cwd: Path, wine, library_path=None):
    argv = ([wine] if wine else []) + [str(program), "point", "--card", "0", "--channel", "3"]
    env = environment_without_standin_settings()
    if library_path is not None:
        env["LD_LIBRARY_PATH"] = library_path
    return subprocess.run(argv, cwd=cwd, env=env,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=120)


def main() -> int:
    args = tool_arguments()
    name = (lambda file: file.windows) if args.wine else (lambda file: file.native)
    faults = []
    with tempfile.TemporaryDirectory(prefix="voltkit-search-") as work:
        cases = {
            # Pointread and its driver in the current directory only.
            "Pointread in the current directory": ((), (POINTREAD, CARD_DRIVER), None),
            # Pointread beside the program, its driver in the current directory only.
            "the card driver in the current directory": ((POINTREAD,), (CARD_DRIVER,), None),
        }
        if not args.wine:
            # Empty and relative entries, which the system's search of a bare
            # name takes as the current directory.
            # (The case's number names its current directory.)
            for entry in (":/nonexistent", "/nonexistent::", ".", "../current{}"):
                library_path = entry.format(len(cases))
                cases[f"Pointread in the current directory, LD_LIBRARY_PATH={library_path!r}"] = (
                    (), (POINTREAD, CARD_DRIVER), library_path)
        for number, (what, (beside, current, library_path)) in enumerate(cases.items()):
            program_folder = Path(work) / f"program{number}"
            current_folder = Path(work) / f"current{number}"
            program_folder.mkdir()
            current_folder.mkdir()
            for file in ACQUIRE_FILES + beside:
                shutil.copy2(args.bin / name(file), program_folder)
            for file in current:
                shutil.copy2(args.bin / name(file), current_folder)
            run = point(program_folder / name(ACQUIRE_FILES[0]), current_folder, args.wine,
                        library_path)
            if run.returncode != 1 or LOAD_REFUSED.fullmatch(run.stderr) is None:
                faults.append(f"{what}: status {run.returncode}, output {run.stdout!r}, "
                              f"standard error {run.stderr!r}")
        # Both beside the program: the reading is taken.
        run = point(args.bin / name(ACQUIRE_FILES[0]), Path(work), args.wine)
        if run.returncode != 0 or not run.stdout.startswith(b"-7.006105006105006"):
            faults.append(f"beside the program: status {run.returncode}, {run.stderr!r}")
    return report(faults, "Pointread and its driver come from the program's folder, never the "
                          "current directory")


if __name__ == "__main__":
    sys.exit(main())
