#!/usr/bin/env python3
"""LVDLLStatus, VoltBurst and VoltBurstResult beside the driver, without one and
with one that lacks a function, the text naming the driver file loaded, and
what becomes of the driver when the library is unloaded and loaded again.

  status_test.py --bin DIR [--wine RUNNER] PROBE LIBRARY INCOMPLETE_DRIVER DRIVER

PROBE (status_probe) loads LIBRARY at run time. Beside the driver both run
from DIR; otherwise both are copied into a fresh folder, alone or with
INCOMPLETE_DRIVER, where neither the library's own search path nor (on
Windows) the program's folder holds the full driver. DRIVER is the full
driver's file name in DIR.
"""
import os
import shutil
import sys
import tempfile

from probe_runs import (check_unbound_burst, first_status_text, host_path, parse_status_line,
                        probe_argument_parser, run_probe, same_path)

TEXT_GUARD = 0xAA
# LVDLLStatus(text, len, module): buffer sizes, and whether a module location is given.
STATUS_CASES = ["256:given", "256:none", "8:given", "1:given", "0:given", "-4:given",
                "null:given"]


def run(args, folder, *arguments, env=None):
    target = args.library if args.wine else os.path.join(folder, args.library)
    return run_probe(args.wine, os.path.join(folder, args.probe), target, folder, *arguments,
                     env=env)


def check_named_file(where, text, wine, folder, driver, outcome):
    """The status text names the driver file loaded from `folder`."""
    expected = f"acquisition driver {host_path(os.path.join(folder, driver), wine)} {outcome}"
    if same_path(text[:len(expected)], expected, wine):
        return True
    print(f"{where}: status text {text!r}, expected {expected!r}...")
    return False


def check_status(where, run_result, ready, module):
    """The one status every case returned, or None after printing what is wrong."""
    results = [parse_status_line(line) for line in run_result.stdout.decode().splitlines()
               if line.strip()]
    if run_result.returncode != 0 or len(results) != len(STATUS_CASES):
        print(f"{where}: exit {run_result.returncode}, {run_result.stdout!r} {run_result.stderr!r}")
        return None
    ok = True
    full = results[0][2].split(b"\0", 1)[0]
    if not full:
        print(f"{where}: no status text")
        ok = False
    statuses = {status for status, _, _ in results}
    if len(statuses) != 1 or (results[0][0] == 0) != ready:
        print(f"{where}: statuses {[r[0] for r in results]}, expected ready: {ready}")
        ok = False
    for case, (_, got_module, text) in zip(STATUS_CASES, results):
        size, location = case.split(":")
        size = 0 if size == "null" else int(size)
        expected = full[:min(len(full), size - 1)] + b"\0" if size > 0 else b""
        expected += bytes([TEXT_GUARD]) * (len(text) - len(expected))
        if text != expected:
            print(f"{where} {case}: text {text!r}, expected {expected!r}")
            ok = False
        want = "not-asked" if location == "none" else module
        if got_module != want:
            print(f"{where} {case}: module {got_module}, expected {want}")
            ok = False
    return results[0][0] if ok else None


def check_apart(args, where, extra_files, module, named=None):
    """Returns the status reported apart from the full driver, or None. `named`:
    what the status text says of the first extra file, when it is loaded."""
    with tempfile.TemporaryDirectory() as folder:
        for f in [os.path.join(args.bin, args.probe), os.path.join(args.bin, args.library),
                  *extra_files]:
            shutil.copy(f, folder)
        statuses = run(args, folder, "status", *STATUS_CASES)
        status = check_status(where, statuses, False, module)
        if status is None:
            return None
        if named is not None:
            if not check_named_file(where, first_status_text(statuses), args.wine, folder,
                                    os.path.basename(extra_files[0]), named):
                return None
        burst = run(args, folder, "burst", "1000", "100", "100")
        return status if check_unbound_burst(where, burst, status) else None


def main():
    args = probe_argument_parser().parse_args()

    beside = run(args, args.bin, "status", *STATUS_CASES)
    ok = check_status("beside the driver", beside, True, "driver") is not None
    ok = ok and check_named_file("beside the driver", first_status_text(beside), args.wine,
                                 args.bin, args.driver, "ready")

    # Natively the driver goes with the library. On Windows it stays pinned (it
    # cannot be released from DllMain), and the next load of the library uses
    # the same module instead of loading another.
    burst = [b"written=10", b"result=0", b"source="]
    expected_unload = ([*burst, b"driver=kept", *burst, b"reloaded=same"]
                       if args.wine else [*burst, b"driver=released", *burst])
    # The stand-in keeps its settings in memory it never frees; once it is
    # unloaded a leak check (sanitizer builds) would count that as ours.
    quiet = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    unload = run(args, args.bin, "unload", env=quiet)
    got_unload = unload.stdout.split()[:len(expected_unload)]
    if unload.returncode != 0 or got_unload != expected_unload:
        print(f"unloading: exit {unload.returncode} {unload.stdout!r} {unload.stderr!r}")
        ok = False

    missing = check_apart(args, "without a driver", [], "null")
    ok = ok and missing is not None
    incomplete = check_apart(args, "with an incomplete driver", [args.incomplete_driver],
                             "driver", named="lacks")
    if incomplete is None or incomplete == missing:
        print(f"incomplete driver: status {incomplete}, without a driver: {missing}")
        ok = False

    print("status as expected" if ok else "status test failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
