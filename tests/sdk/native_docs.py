#!/usr/bin/env python3
"""The unpacked native package used as its docs/ say, word for word:

- docs/sdk.md's pkg-config line builds a program against both libraries
  that starts and calls them (the run path it gives);
- docs/python.md's install commands, run in the package's folder, install
  the wheel into a fresh venv, and its Acquisition example, run there,
  yields its pieces up to the count; its example of a run without end
  reads every scan of its duration into its array.

  native_docs.py --package TAR_GZ --version VERSION
"""
import argparse
import math
import re
import shlex
import subprocess
import sys
from pathlib import Path

from sdk_support import simulation_environment, unpacked
from kit_support import report

# A caller of both libraries for the pkg-config line's `app.c`.
APP_SOURCE = """#include <stdio.h>
#include "pointread.h"
#include "wavegrab.h"
int main(void) {
  char wavegrab[16] = "", pointread[16] = "";
  WavegrabVersion(wavegrab, (int32_t)sizeof wavegrab);
  PointreadVersion(pointread, (int32_t)sizeof pointread);
  printf("%s %s\\n", wavegrab, pointread);
  return 0;
}
"""


def code_blocks(text: str, language: str) -> list:
    """The fenced code blocks of a language, each as its lines (indented
    blocks too, as in a list item)."""
    return [block.group(2).splitlines() for block in
            re.finditer(r"^( *)```" + language + r"\n(.*?)^\1```$", text, re.M | re.S)]


def shell(command: str, cwd: Path, env: dict) -> subprocess.CompletedProcess:
    return subprocess.run(["bash", "-c", command], cwd=cwd, env=env, capture_output=True,
                          text=True, timeout=300)


def check_pkg_config_line(package: Path, work: Path, version: str, faults: list) -> None:
    sdk = (package / "docs" / "sdk.md").read_text(encoding="utf-8")
    lines = [line.strip() for block in code_blocks(sdk, "sh") for line in block
             if "pkg-config" in line]
    if len(lines) != 1:
        faults.append(f"docs/sdk.md shows {len(lines)} pkg-config lines, not 1: {lines}")
        return
    folder = work / "sdk.md"
    folder.mkdir()
    (folder / "app.c").write_text(APP_SOURCE)
    command = lines[0].replace("<sdk>", shlex.quote(str(package)))
    env = simulation_environment(folder, windows=False)
    env.pop("LD_LIBRARY_PATH", None)
    done = shell(command, folder, env)
    if done.returncode != 0:
        faults.append(f"docs/sdk.md's line failed ({done.returncode}): {command}\n"
                      f"{done.stdout}{done.stderr}")
        return
    # The program links the card driver: the stand-ins are the system's here.
    env["LD_LIBRARY_PATH"] = str(package / "standins")
    started = subprocess.run([folder / "app"], env=env, capture_output=True, text=True,
                             timeout=60)
    if started.returncode != 0 or started.stdout != f"{version} {version}\n":
        faults.append(f"the program docs/sdk.md's line built ended with {started.returncode}: "
                      f"{started.stdout}{started.stderr}; expected {version} twice")


def check_run_without_end(package: Path, work: Path, env: dict, example: str,
                          faults: list) -> None:
    """The example of a run without end reads, in virtual time, every scan
    of its duration and loses none."""
    rate, duration = re.search(r"Acquisition\(([0-9.]+),.*?duration=([0-9.]+)", example,
                               re.DOTALL).groups()
    expected = f"{math.ceil(float(duration) * float(rate))} scans per channel read, 0 lost\n"
    done = subprocess.run([package / "venv" / "bin" / "python", "-c", example], cwd=work,
                          env=env, capture_output=True, text=True, timeout=300)
    if done.returncode != 0 or done.stdout != expected:
        faults.append(f"docs/python.md's run without end ended with {done.returncode}, "
                      f"printed:\n{done.stdout}{done.stderr}expected {expected}")


def check_python_lines(package: Path, work: Path, faults: list) -> None:
    python_md = (package / "docs" / "python.md").read_text(encoding="utf-8")
    env = simulation_environment(work, windows=False)
    env.pop("LD_LIBRARY_PATH", None)
    installs = [line for block in code_blocks(python_md, "sh") for line in block]
    if not any("pip install" in line for line in installs):
        faults.append(f"docs/python.md shows no pip install: {installs}")
    for command in installs:
        done = shell(command, package, env)
        if done.returncode != 0:
            faults.append(f"docs/python.md's command failed ({done.returncode}): {command}\n"
                          f"{done.stdout}{done.stderr}")
            return
    examples = ["\n".join(block) for block in code_blocks(python_md, "python")
                if any("Acquisition(" in line for line in block)]
    finite = [example for example in examples if re.search(r"Acquisition\([0-9.]+, \d+", example)]
    without_end = [example for example in examples if example not in finite]
    if len(finite) != 1 or len(without_end) != 1:
        faults.append(f"docs/python.md has {len(finite)} finite Acquisition examples and "
                      f"{len(without_end)} without end, not 1 of each")
        return
    check_run_without_end(package, work, env, without_end[0], faults)
    rate, count = re.search(r"Acquisition\(([0-9.]+), (\d+)", finite[0]).groups()
    done = subprocess.run([package / "venv" / "bin" / "python", "-c", finite[0]], cwd=work,
                          env=env, capture_output=True, text=True, timeout=300)
    pieces = [re.fullmatch(r"(\d+) scans; per channel so far: (\d+)", line)
              for line in done.stdout.splitlines()]
    if done.returncode != 0 or not pieces or None in pieces or \
            sum(int(p.group(1)) for p in pieces) != int(count) or \
            int(pieces[-1].group(2)) != int(count):
        faults.append(f"docs/python.md's Acquisition example ({rate} S/s) ended with "
                      f"{done.returncode}, printed:\n{done.stdout}{done.stderr}"
                      f"expected pieces up to {count} scans")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--package", type=Path, required=True)
    ap.add_argument("--version", required=True)
    args = ap.parse_args()

    faults = []
    with unpacked(args.package) as (work, package):
        check_pkg_config_line(package, work, args.version, faults)
        check_python_lines(package, work, faults)
    return report(faults, "docs/sdk.md's pkg-config line and docs/python.md's commands ran")


if __name__ == "__main__":
    sys.exit(main())
