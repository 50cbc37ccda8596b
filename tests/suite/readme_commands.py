#!/usr/bin/env python3
"""README.md's quick start, as a new user meets it:

- its two commands (tools/demo, tools/test) are on the first screen: within
  the first 24 rows of the README shown at 80 columns, long lines wrapped;
- every command of its shell blocks that runs what the build made (a path
  under build/native/, the venv) runs as written, in order, from a folder
  laid out as the checkout after the quick start (its build/native is this
  build tree), with the simulated device in virtual time; the tool's CSV
  file and picture are there afterwards;
- what those commands leave in the checkout is ignored by its .gitignore.

Usage: readme_commands.py --source <source tree> --build <native build tree>
"""

import argparse
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
from pathlib import Path

from kit_support import report

SCREEN_ROWS, SCREEN_COLUMNS = 24, 80
QUICK_START = ("tools/demo", "tools/test")
# The commands that use what the build made, by their first word.
BUILT = re.compile(r"(build/native/|venv/|python3 -m venv )")


def columns(line: str) -> int:
    """The columns a line takes on a terminal (wide characters take two)."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)


def first_row_of(lines: list, wanted: str) -> int:
    """The screen row (from 1) where the first line starting with `wanted`
    begins, 0 when there is none."""
    row = 1
    for line in lines:
        if line.startswith(wanted):
            return row
        row += max(1, math.ceil(columns(line) / SCREEN_COLUMNS))
    return 0


def shell_commands(text: str) -> list:
    return [line for block in re.findall(r"^```sh\n(.*?)^```$", text, re.M | re.S)
            for line in block.splitlines()]


def run_in_checkout(commands: list, checkout: Path, faults: list) -> None:
    env = {name: value for name, value in os.environ.items()
           if not name.startswith(("NISIM_", "D2KSIM_", "LD_LIBRARY_PATH", "VOLTKIT_"))}
    env["NISIM_VIRTUAL_TIME"] = "1"
    for command in commands:
        done = subprocess.run(["bash", "-c", command], cwd=checkout, env=env,
                              capture_output=True, text=True, timeout=600)
        if done.returncode != 0:
            faults.append(f"README.md's command failed ({done.returncode}): {command}\n"
                          f"{done.stdout}{done.stderr}")
            return
    for command in commands:
        for output in re.findall(r"(?:-o|--plot) (\S+)", command):
            path = checkout / output
            if not path.is_file() or path.stat().st_size == 0:
                faults.append(f"{command} left no {output}")


def check_ignored(checkout: Path, source: Path, faults: list) -> None:
    """Every file or folder the commands left, but build/, is ignored."""
    shutil.copy(source / ".gitignore", checkout / ".gitignore")
    subprocess.run(["git", "init", "-q"], cwd=checkout, check=True)
    for entry in sorted(checkout.iterdir()):
        if entry.name in ("build", ".git", ".gitignore"):
            continue
        name = entry.name + ("/" if entry.is_dir() else "")
        if subprocess.run(["git", "check-ignore", "-q", "--no-index", name],
                          cwd=checkout).returncode != 0:
            faults.append(f"README.md's commands leave {name} untracked in the checkout")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--build", required=True, type=Path)
    args = parser.parse_args()

    faults = []
    text = (args.source / "README.md").read_text(encoding="utf-8")
    lines = text.splitlines()
    for command in QUICK_START:
        row = first_row_of(lines, command)
        if not 0 < row <= SCREEN_ROWS:
            faults.append(f"README.md: {command} at screen row {row}, not within the first "
                          f"{SCREEN_ROWS} at {SCREEN_COLUMNS} columns")
    commands = [line for line in shell_commands(text) if BUILT.match(line)]
    if not any(line.startswith("build/native/bin/voltkit ") for line in commands):
        faults.append(f"README.md shows no command of build/native/bin/voltkit: {commands}")
    with tempfile.TemporaryDirectory() as temp:
        checkout = Path(temp) / "checkout"
        (checkout / "build").mkdir(parents=True)
        (checkout / "build" / "native").symlink_to(args.build.resolve())
        run_in_checkout(commands, checkout, faults)
        check_ignored(checkout, args.source, faults)
    return report(faults, f"README.md: the quick start on the first screen, "
                          f"{len(commands)} commands ran as written")


if __name__ == "__main__":
    sys.exit(main())
