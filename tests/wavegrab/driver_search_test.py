#!/usr/bin/env python3
"""Where Wavegrab looks for its driver: the system's place for it first (on
Windows the system directory; natively the system's library search), then the
library's own folder, never the host's current directory. LVDLLStatus's text
names the file loaded.

  driver_search_test.py --bin DIR [--wine RUNNER] [--system-prefix PREFIX ARCH]
                        PROBE LIBRARY INCOMPLETE_DRIVER DRIVER PLANTED_DRIVER

Each case sets up three fresh folders: the host's (PROBE), the kit's
(LIBRARY, with or without DRIVER) and the current directory (with or without
PLANTED_DRIVER, which leaves a marker file when loaded). Under wine every
case runs in PREFIX, a wine prefix of this test's own of the architecture
ARCH (win32 or win64), so tests sharing the build's prefix never see what
it changes: the system-directory case puts INCOMPLETE_DRIVER into the
system folder of the build's processes there (system32; syswow64 for a
32-bit process in a 64-bit prefix, which the process sees as system32, as
on 64-bit Windows). Natively the system's search gets it through
LD_LIBRARY_PATH.
"""
import os
import shutil
import subprocess
import sys
import tempfile

from kit_support import windows_bits
from probe_runs import (first_status_text, host_path, parse_status_line,
                        probe_argument_parser, run_probe, same_path)

MARKER = "planted-driver-loaded"
NOT_FOUND = -900001
INCOMPLETE = -900002

# name, full driver beside the library, planted driver in the current
# directory, incomplete driver where the system keeps drivers, expected
# status, where the file named in the status text is ("kit", "system", None).
CASES = [
    ("planted in the current directory, no driver anywhere", False, True, False,
     NOT_FOUND, None),
    ("planted in the current directory, host in another folder than the kit", True, True, False,
     0, "kit"),
    ("in the system's place and beside the library", True, False, True, INCOMPLETE, "system"),
]
# Natively the same, with an LD_LIBRARY_PATH whose empty and relative entries
# would name the current directory for the system's search of a bare name.
LIBRARY_PATHS_NAMING_THE_CURRENT_DIRECTORY = (":/nonexistent", "/nonexistent::", ".", "../current")


def prefix_environment(args):
    """Under wine, the environment of a run in the test's own prefix."""
    if not args.wine:
        return None
    prefix, architecture = args.system_prefix
    return dict(os.environ, WINEPREFIX=prefix, KIT_WINEARCH=architecture)


def system_folder(args, scratch):
    """Where the system looks for a driver, the environment that makes it so,
    and the folder's name as the probe sees it."""
    if args.wine:
        prefix, architecture = args.system_prefix
        wow64 = architecture == "win64" and windows_bits() == 32
        folder = os.path.join(prefix, "drive_c", "windows", "syswow64" if wow64 else "system32")
        return folder, prefix_environment(args), "C:\\windows\\system32"
    folder = os.path.join(scratch, "system")
    os.mkdir(folder)
    return folder, dict(os.environ, LD_LIBRARY_PATH=folder), folder


def run_case(args, case, library_path=None):
    name, full, planted, in_system, status, named = case
    with tempfile.TemporaryDirectory() as scratch:
        host, kit, current = (os.path.join(scratch, f) for f in ("host", "kit", "current"))
        for folder in (host, kit, current):
            os.mkdir(folder)
        shutil.copy(os.path.join(args.bin, args.probe), host)
        shutil.copy(os.path.join(args.bin, args.library), kit)
        if full:
            shutil.copy(os.path.join(args.bin, args.driver), kit)
        if planted:
            shutil.copy(args.planted_driver, os.path.join(current, os.path.basename(args.driver)))
        env, system_name, planted_in_system = prefix_environment(args), None, None
        if in_system:
            folder, env, system_name = system_folder(args, scratch)
            planted_in_system = os.path.join(folder, os.path.basename(args.driver))
            shutil.copy(args.incomplete_driver, planted_in_system)
        if library_path is not None:
            name = f"{name}, LD_LIBRARY_PATH={library_path!r}"
            env = dict(env or os.environ)
            env["LD_LIBRARY_PATH"] = ":".join(
                filter(None, (env["LD_LIBRARY_PATH"] if in_system else "", library_path)))
        try:
            run = run_probe(args.wine, os.path.join(host, args.probe),
                            host_path(os.path.join(kit, args.library), args.wine), current,
                            "status", "256:given", env=env)
        finally:
            if planted_in_system and args.wine:
                os.remove(planted_in_system)
        return check(args, name, run, status, named, kit, system_name,
                     os.path.exists(os.path.join(current, MARKER)))


def check(args, name, run, status, named, kit, system_name, marker):
    lines = run.stdout.decode().splitlines()
    if run.returncode != 0 or len(lines) != 1:
        print(f"{name}: exit {run.returncode}, {run.stdout!r} {run.stderr!r}")
        return False
    ok = True
    got = parse_status_line(lines[0])[0]
    text = first_status_text(run)
    if got != status:
        print(f"{name}: status {got} ({text!r}), expected {status}")
        ok = False
    if marker:
        print(f"{name}: the driver planted in the current directory was loaded")
        ok = False
    if named:
        folder = host_path(kit, args.wine) if named == "kit" else system_name
        separator = "\\" if args.wine else "/"
        expected = f"acquisition driver {folder}{separator}{os.path.basename(args.driver)} "
        if not same_path(text[:len(expected)], expected, args.wine):
            print(f"{name}: status text {text!r}, expected {expected!r}...")
            ok = False
    return ok


def has_no_runpath(args):
    """Natively a runpath in the library would come before the system's own
    directories and so let a driver beside it win over an installed one."""
    dynamic = subprocess.run(["readelf", "-d", os.path.join(args.bin, args.library)],
                             capture_output=True, text=True, check=True).stdout
    if "RUNPATH" in dynamic or "RPATH" in dynamic:
        print(f"{args.library} carries a search path of its own:\n{dynamic}")
        return False
    return True


def main():
    ap = probe_argument_parser()
    ap.add_argument("--system-prefix", nargs=2, metavar=("PREFIX", "ARCH"))
    ap.add_argument("planted_driver")
    args = ap.parse_args()
    if args.wine and not args.system_prefix:
        ap.error("--system-prefix is needed under wine")
    results = [run_case(args, case) for case in CASES]
    if not args.wine:
        results += [run_case(args, case, library_path) for case in CASES
                    for library_path in LIBRARY_PATHS_NAMING_THE_CURRENT_DIRECTORY]
    ok = all(results) and (args.wine or has_no_runpath(args))
    print("driver found where expected" if ok else "driver search test failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
