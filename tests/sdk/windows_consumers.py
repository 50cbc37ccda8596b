#!/usr/bin/env python3
r"""Programs built against the unpacked Windows package, never the build
tree, and run under wine:

- mingw: every command README.txt shows for a Command Prompt, as it
  stands: the stand-ins copied into bin\ (wine's cmd), VoltBurst.exe
  answered, voltkit.exe's devices and acquire, the C example compiled as C
  by MinGW (its gcc line given to i686- or x86_64-w64-mingw32-gcc) into bin\
  and run (compiled also as strict C89); the outputs must be the stand-ins'
  values. The example again without the card driver: it must start,
  acquire and say that Pointread did not load. And tests/sdk/abi_caller.c
  built by MinGW without a C run-time, checked as below.
- msvc: tests/sdk/abi_caller.c in the Visual C++ ABI (clang for
  i686- or x86_64-pc-windows-msvc, lld-link, Wavegrab.lib and Pointread.lib,
  no C run-time), beside the kit's DLLs and the stand-ins; each call, every
  export's, must leave the stack pointer where it was and hand back the
  stand-ins' values bit for bit.

Both are built for the package's machine (BITS: x86 or x64), also compile the
headers as C++, and check that the program imports the undecorated exports
and that the stand-ins traced the expected calls.

  windows_consumers.py --case mingw|msvc --bits 32|64 --package ZIP --wine RUNNER
                       --card-driver FILE
"""
import argparse
import shlex
import shutil
import subprocess
import sys
from pathlib import Path
from typing import List, NamedTuple

from caller_output import check_caller_output, check_caller_traces
from sdk_support import (check_cli_output, check_example_output,
                         check_example_without_card_driver, check_headers_as_cxx,
                         check_traces, imported_names, readme_commands, run,
                         simulation_environment, unpacked)
from kit_support import console_text, report

HERE = Path(__file__).resolve().parent
# The example loads Pointread itself (None: no import from it).
EXAMPLE_IMPORTS = {"wavegrab.dll": {"VoltBurst", "LVDLLStatus", "VoltBurstResult"},
                   "pointread.dll": None}
# The ABI caller calls each export but WavegrabOpen, WavegrabRead and
# WavegrabListDevices, whose conventions tests/wavegrab checks.
CALLER_IMPORTS = {"wavegrab.dll": EXAMPLE_IMPORTS["wavegrab.dll"] | {
    "WavegrabVersion", "WavegrabExpandChannels", "WavegrabNew", "WavegrabAcquire",
    "WavegrabProgress", "WavegrabCancel", "WavegrabClose", "WavegrabSetText", "WavegrabSetNumber",
    "WavegrabGetNumber", "WavegrabGetText", "WavegrabRun", "WavegrabStart",
    "WavegrabListSettings"},
    "pointread.dll": {"AI_OnePoint"}}

MINGW_FLAGS = ["-Wall", "-Wextra", "-Werror", "-pedantic"]
# README.txt's gcc line is compiled as C89 too, as Visual C++ compiles C.
C89_FLAGS = ["-std=c89", "-pedantic-errors", *MINGW_FLAGS]


class Toolchain(NamedTuple):
    """Per machine: MinGW's target, the symbol of the caller's entry point as
    MinGW's linker names it, clang's target for the Visual C++ ABI, and what
    lld-link is told beyond the common options (x86 images without a table of
    safe exception handlers)."""
    mingw: str
    entry: str
    msvc: str
    link_options: List[str]


TOOLCHAINS = {
    32: Toolchain("i686-w64-mingw32", "_caller_main", "i686-pc-windows-msvc", ["/safeseh:no"]),
    64: Toolchain("x86_64-w64-mingw32", "caller_main", "x86_64-pc-windows-msvc", []),
}


def build_mingw_caller(package: Path, work: Path, tools: Toolchain) -> Path:
    """The ABI caller through MinGW's import libraries, without a C run-time."""
    program = work / "caller.exe"
    run([f"{tools.mingw}-gcc", "-std=c99", "-O2", *MINGW_FLAGS, "-I", package / "include",
         "-nostdlib", "-e", tools.entry, "-Wl,--subsystem,console", HERE / "abi_caller.c",
         "-L", package / "lib", "-lWavegrab", "-lPointread", "-lkernel32", "-o", program])
    return program


# What VoltBurst.exe is answered, and what it must say then (GBK).
VOLTBURST_ANSWERS = b"1000\n100\n\n"
VOLTBURST_ACQUIRED = console_text("kAcquiredBefore") + b"100" + console_text("kAcquiredAfter")


def readme_command(command: str, package: Path, wine: str, tools: Toolchain) -> list:
    """A Command Prompt line of README.txt as this machine runs it: gcc is
    MinGW's cross compiler, programs and cmd's own commands run under wine."""
    words = command.split(" ")
    if words[0] == "gcc":
        return [f"{tools.mingw}-gcc", *C89_FLAGS,
                *shlex.split(" ".join(words[1:]).replace("\\", "/"))]
    if words[0].endswith(".exe"):
        return [wine, package / words[0].replace("\\", "/"), *shlex.split(" ".join(words[1:]))]
    return [wine, "cmd", "/c", command]


def follow_readme(package: Path, work: Path, wine: str, toolchain: Toolchain,
                  faults: list) -> Path:
    """Runs README.txt's commands (its two halves show the same ones) and
    checks what the programs say; returns the example built."""
    commands = list(dict.fromkeys(readme_commands(package / "README.txt", "> ")))
    example = None
    tools = []
    for number, command in enumerate(commands):
        folder = work / f"command{number}"
        folder.mkdir()
        done = subprocess.run([str(c) for c in readme_command(command, package, wine, toolchain)],
                              cwd=package, env=simulation_environment(folder, windows=True),
                              input=VOLTBURST_ANSWERS, capture_output=True, timeout=300)
        if done.returncode != 0:
            raise SystemExit(f"README.txt's command failed ({done.returncode}): {command}\n"
                             f"{done.stdout.decode(errors='replace')}"
                             f"{done.stderr.decode(errors='replace')}")
        program = command.split(" ")[0]
        if program.endswith("VoltBurst.exe") and VOLTBURST_ACQUIRED not in done.stdout:
            faults.append(f"{command} printed {done.stdout!r}")
        if program.endswith("voltkit.exe"):
            tools.append(command.split(" ")[1])
            check_cli_output(command.split(" ")[1:],
                             done.stdout.decode(errors="replace").replace("\r\n", "\n"), package,
                             faults)
        if program.endswith("voltkit_example.exe"):
            example = package / command.replace("\\", "/")
            check_example_output(done.stdout.decode(errors="replace").replace("\r\n", "\n"),
                                 faults, command)
            check_traces(folder, 10, faults, command)
    if example is None or sorted(tools) != ["acquire", "devices"]:
        raise SystemExit(f"README.txt runs no example or not voltkit's devices and acquire: "
                         f"{commands}")
    flags = [*MINGW_FLAGS, "-I", package / "include"]
    check_headers_as_cxx([f"{toolchain.mingw}-g++", "-std=c++17", *flags], work)
    return example


def run_example_without_card_driver(example: Path, package: Path, work: Path, wine: str,
                                    card_driver: str, faults: list) -> None:
    """The example beside the kit's DLLs and the acquisition driver's
    stand-in alone."""
    folder = work / "no card driver"
    folder.mkdir()
    for dll in [*(package / "bin").glob("*.dll"), *(package / "standins").glob("*.dll")]:
        if dll.name.lower() != card_driver.lower():
            shutil.copy(dll, folder)
    shutil.copy(example, folder)
    done = subprocess.run([wine, folder / example.name], cwd=work,
                          env=simulation_environment(folder, windows=True), capture_output=True,
                          timeout=300)
    check_example_without_card_driver(
        done.returncode, done.stdout.decode(errors="replace").replace("\r\n", "\n"), faults,
        example.name)


def build_msvc(package: Path, work: Path, tools: Toolchain) -> Path:
    flags = [f"--target={tools.msvc}", "-Wall", "-Wextra", "-Werror", "-I", package / "include"]
    check_headers_as_cxx(["clang++", *flags], work)
    obj = work / "caller.obj"
    run(["clang", "-std=c99", "-O2", *flags, "-c", HERE / "abi_caller.c", "-o", obj])
    # The system's functions through MinGW's import library, which lld-link reads.
    kernel32 = run([f"{tools.mingw}-gcc", "-print-file-name=libkernel32.a"]).strip()
    program = work / "caller.exe"
    run(["lld-link", "/entry:caller_main", "/subsystem:console", "/nodefaultlib",
         *tools.link_options, f"/out:{program}", obj, package / "lib" / "Wavegrab.lib",
         package / "lib" / "Pointread.lib", kernel32])
    return program


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--case", choices=("mingw", "msvc"), required=True)
    ap.add_argument("--bits", type=int, choices=sorted(TOOLCHAINS), required=True)
    ap.add_argument("--package", type=Path, required=True)
    ap.add_argument("--wine", required=True)
    ap.add_argument("--card-driver", required=True)
    args = ap.parse_args()

    faults = []
    with unpacked(args.package) as (work, package):
        tools = TOOLCHAINS[args.bits]
        if args.case == "mingw":
            example = follow_readme(package, work, args.wine, tools, faults)
            run_example_without_card_driver(example, package, work, args.wine, args.card_driver,
                                            faults)
            programs = [(example, EXAMPLE_IMPORTS)]
            (work / "caller").mkdir()
            callers = [build_mingw_caller(package, work / "caller", tools)]
        else:
            programs, callers = [], [build_msvc(package, work, tools)]
        programs += [(caller, CALLER_IMPORTS) for caller in callers]

        for built, wanted in programs:
            imports = imported_names(built)
            for dll, names in wanted.items():
                if imports.get(dll) != names:
                    faults.append(f"{built.name} imports {imports.get(dll)} from {dll}; "
                                  f"expected {names}")

        # The callers deployed as on a PC without the vendors' drivers: the
        # kit's DLLs and the stand-ins beside the program (Wavegrab looks for
        # its driver in the system folder, then in its own, never on the PATH).
        for caller in callers:
            folder = caller.parent
            for dll in [*(package / "bin").glob("*.dll"),
                        *(package / "standins").glob("*.dll")]:
                shutil.copy(dll, folder)
            env = simulation_environment(folder, windows=True)
            check_caller_output(run([args.wine, caller], env=env, cwd=folder),
                                package / "include" / "wavegrab.h", faults)
            check_caller_traces(folder, faults, f"{args.case} {caller.name}")
    return report(faults, f"{args.case}: built from the package, ran as the stand-ins say")


if __name__ == "__main__":
    sys.exit(main())
