#!/usr/bin/env python3
"""The unpacked native package used as its README.txt says, never the build
tree: every command README.txt shows runs as it stands, from the package's
folder, with the stand-ins' settings for a fresh simulation (virtual time,
traces of its own) in the environment:

- the programs, through iconv, and the command-line tool;
- the C example built with CMake (find_package(VoltKit)) and with
  pkg-config, linked without the card driver on any path but the package's
  stand-ins at link time, and run; then run where the card driver is
  missing, where it must still start and acquire; and compiled as strict
  C89;
- the wheel installed into a fresh venv, acquiring from its stand-ins;
- the ctypes example;
- tests/sdk/abi_caller.c built by the system's compiler through pkg-config,
  calling every export but the three whose conventions tests/wavegrab
  checks, each call measured for the stack pointer's change.

Each program's output must be the stand-ins' values and the stand-ins must
have traced its calls; no program built carries a run path to the
stand-ins. Also: the headers compile as C++, the package carries the MIT
licence, and no ELF file (the wheel's too) needs a newer glibc than
README.txt says.

  native_consumer.py --package TAR_GZ
"""
import argparse
import re
import shlex
import shutil
import subprocess
import sys
import zipfile
from pathlib import Path

from caller_output import check_caller_output, check_caller_traces
from sdk_support import (check_changelog, check_cli_output, check_example_output,
                         check_example_without_card_driver, check_headers_as_cxx,
                         check_traces, glibc_needed, is_elf, readme_commands, run, run_paths,
                         simulation_environment, unpacked)
from kit_support import report

HERE = Path(__file__).resolve().parent
WARNINGS = ["-Wall", "-Wextra", "-Werror", "-pedantic"]
# The programs' success lines (GBK on the console, UTF-8 through iconv).
VOLTBURST_ACQUIRED = "获取了100个样本"
GRABTEST_HEADING = "采集数据为："


def run_command(command: str, package: Path, folder: Path) -> str:
    """One README command in the package's folder, through the shell, with a
    fresh simulation whose traces go to `folder`."""
    folder.mkdir()
    env = simulation_environment(folder, windows=False)
    env.pop("LD_LIBRARY_PATH", None)
    done = subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=package, env=env,
                          capture_output=True, timeout=300)
    if done.returncode != 0:
        raise SystemExit(f"README.txt's command failed ({done.returncode}): {command}\n"
                         f"{done.stdout.decode(errors='replace')}"
                         f"{done.stderr.decode(errors='replace')}")
    return done.stdout.decode("utf-8", errors="replace")


def programs_of(command: str) -> list:
    """The file names of what each step of a command line's pipeline starts,
    past its settings (a script for the one Python runs)."""
    programs = []
    for step in command.split("|"):
        words = [w for w in shlex.split(step) if not re.match(r"\w+=", w)]
        programs.append(Path(words[1] if words[0] == "python3" else words[0]).name)
    return programs


def check_output(command: str, output: str, folder: Path, package: Path, version: str,
                 faults: list) -> str:
    """What the command must have printed; the kind of command it was."""
    programs = programs_of(command)
    if programs[0] == "voltkit":
        check_cli_output(shlex.split(command)[2:], output, package, faults)
        return "voltkit " + shlex.split(command)[2]
    if {"voltkit_example", "example-pkg-config", "voltkit_example.py"} & set(programs):
        check_example_output(output, faults, command)
        check_traces(folder, 10, faults, command)
        return "example"
    if "voltburst" in programs:
        if VOLTBURST_ACQUIRED not in output:
            faults.append(f"{command} printed {output!r}, not {VOLTBURST_ACQUIRED!r}")
        return "voltburst"
    if "grabtest" in programs:
        if GRABTEST_HEADING not in output or len(output.splitlines()) < 11:
            faults.append(f"{command} printed {output!r}, not the heading and 10 values")
        return "grabtest"
    if "import voltkit" in command:
        if output.split() != [version, "100"]:
            faults.append(f"{command} printed {output!r}, not the version {version} and 100")
        return "wheel"
    return "step"


def check_binaries(package: Path, shipped: list, built: list, readme: str, faults: list) -> None:
    """No run path to the stand-ins in what was built; what was shipped needs
    no newer glibc than documented."""
    for program in built:
        if any("standins" in entry for entry in run_paths(program)):
            faults.append(f"{program.name}: a run path to the stand-ins: {run_paths(program)}")
    stated = re.search(r"glibc (\d+)\.(\d+) or later", readme)
    if stated is None:
        faults.append("README.txt does not say which glibc the package needs")
        return
    ceiling = (int(stated.group(1)), int(stated.group(2)))
    elf_files = list(shipped)
    wheel_folder = package.parent / "wheel"
    for wheel in (package / "python").glob("*.whl"):
        with zipfile.ZipFile(wheel) as z:
            z.extractall(wheel_folder)
    elf_files += [f for f in wheel_folder.rglob("*") if f.is_file() and is_elf(f)]
    for binary in elf_files:
        if glibc_needed(binary) > ceiling:
            faults.append(f"{binary.name} needs glibc {glibc_needed(binary)}, README.txt says "
                          f"{ceiling}")


def check_examples_without_card_driver(package: Path, built: list, work: Path,
                                       faults: list) -> None:
    """The C examples on a system with the acquisition driver alone."""
    folder = work / "no card driver"
    folder.mkdir()
    for driver in (package / "standins").glob("libnicaiu.so*"):
        shutil.copy(driver, folder, follow_symlinks=False)
    env = dict(simulation_environment(folder, windows=False), LD_LIBRARY_PATH=str(folder))
    for program in built:
        done = subprocess.run([program], env=env, capture_output=True, text=True, timeout=300)
        check_example_without_card_driver(done.returncode, done.stdout + done.stderr, faults,
                                          program.name)


def run_abi_caller(package: Path, work: Path, flags: list, faults: list) -> None:
    """The ABI caller linked to both libraries of the package, run with the
    stand-ins on the library path. The compiler keeps the room for stack
    arguments for the whole function, so the stack pointer moves across a
    call only by what the callee removes."""
    folder = work / "caller"
    folder.mkdir()
    program = folder / "abi_caller"
    run(["cc", "-std=c99", "-O2", "-maccumulate-outgoing-args", *WARNINGS, HERE / "abi_caller.c",
         *flags, f"-Wl,-rpath,{package / 'lib'}", f"-Wl,-rpath-link,{package / 'standins'}",
         "-o", program])
    env = dict(simulation_environment(folder, windows=False),
               LD_LIBRARY_PATH=str(package / "standins"))
    check_caller_output(run([program], env=env), package / "include" / "wavegrab.h", faults)
    check_caller_traces(folder, faults, "native abi_caller")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--package", type=Path, required=True)
    ap.add_argument("--version", required=True)
    args = ap.parse_args()

    faults = []
    with unpacked(args.package) as (work, package):
        if not (package / "LICENSE").read_text().startswith("MIT License\n"):
            faults.append("the package's LICENSE is not the MIT licence")
        check_changelog((package / "CHANGELOG.md").read_text(), args.version, faults)
        shipped = [f for f in package.rglob("*") if f.is_file() and not f.is_symlink() and
                   is_elf(f)]
        readme = package / "README.txt"
        commands = readme_commands(readme, "$ ")
        kinds = []
        for number, command in enumerate(commands):
            folder = work / f"command{number}"
            output = run_command(command, package, folder)
            kinds.append(check_output(command, output, folder, package, args.version, faults))
        for wanted in ("voltburst", "grabtest", "wheel", "voltkit devices", "voltkit acquire",
                       "voltkit point"):
            if wanted not in kinds:
                faults.append(f"README.txt shows no command that runs the {wanted}")
        if kinds.count("example") != 3:
            faults.append(f"README.txt runs {kinds.count('example')} examples, not 3 "
                          f"(CMake, pkg-config, ctypes)")
        built = [package / "example-cmake" / "voltkit_example", package / "example-pkg-config"]
        check_binaries(package, shipped, [p for p in built if p.exists()], readme.read_text(),
                       faults)
        check_examples_without_card_driver(package, [p for p in built if p.exists()], work,
                                           faults)
        shutil.rmtree(package / "venv", ignore_errors=True)

        flags = run(["pkg-config", "--cflags", "--libs", "wavegrab", "pointread"],
                    env=dict(simulation_environment(work, windows=False),
                             PKG_CONFIG_PATH=str(package / "lib" / "pkgconfig"))).split()
        check_headers_as_cxx(["c++", "-std=c++17", *WARNINGS, *flags], work)
        run_abi_caller(package, work, flags, faults)
        # As Visual C++ compiles C (C89).
        run(["cc", "-std=c89", "-pedantic-errors", *WARNINGS, *flags, "-fsyntax-only",
             package / "examples" / "c" / "voltkit_example.c"])
    return report(faults, f"README.txt's {len(commands)} commands ran as the stand-ins say")


if __name__ == "__main__":
    sys.exit(main())
