#!/usr/bin/env python3
"""LVDLLStatus beside the driver and without one, VoltBurst without one, and
the driver released when the library is unloaded.

  status_test.py --bin DIR [--wine RUNNER] PROBE LIBRARY

PROBE (status_probe) loads LIBRARY at run time. Beside the driver both run
from DIR; without it both are copied alone into a fresh folder, where neither
the library's own search path nor (on Windows) the program's folder holds a
driver.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

TEXT_GUARD = 0xAA
# LVDLLStatus(text, len, module): buffer sizes, and whether a module location is given.
STATUS_CASES = ["256:given", "256:none", "8:given", "1:given", "0:given", "-4:given",
                "null:given"]
HEADING = "采集错误：".encode("gbk")


def run(args, folder, probe, library, *arguments, env=None):
    target = library if args.wine else os.path.join(folder, library)
    command = [os.path.join(folder, probe), target, *arguments]
    if args.wine:
        command.insert(0, args.wine)
    return subprocess.run(command, cwd=folder, capture_output=True, timeout=120, env=env)


def parse_status_line(line):
    fields = dict(part.split("=", 1) for part in line.split())
    return int(fields["status"]), fields["module"], bytes.fromhex(fields["text"])


def check_status(where, driver_present, output):
    """Returns the status, or None after printing what is wrong."""
    results = [parse_status_line(line) for line in output.decode().splitlines() if line.strip()]
    if len(results) != len(STATUS_CASES):
        print(f"{where}: {len(results)} results for {len(STATUS_CASES)} cases: {output!r}")
        return None
    full = results[0][2].split(b"\0", 1)[0]
    ok = bool(full)
    if not ok:
        print(f"{where}: no status text")
    statuses = {status for status, _, _ in results}
    if len(statuses) != 1 or (statuses.pop() == 0) != driver_present:
        print(f"{where}: statuses {[r[0] for r in results]}, driver present: {driver_present}")
        ok = False
    for case, (status, module, text) in zip(STATUS_CASES, results):
        size, location = case.split(":")
        size = 0 if size == "null" else int(size)
        kept = min(len(full), size - 1)
        expected = (full[:kept] + b"\0" if size > 0 else b"")
        expected += bytes([TEXT_GUARD]) * (len(text) - len(expected))
        if text != expected:
            print(f"{where} {case}: text {text!r}, expected {expected!r}")
            ok = False
        want = "not-asked" if location == "none" else "driver" if driver_present else "null"
        if module != want:
            print(f"{where} {case}: module {module}, expected {want}")
            ok = False
    return results[0][0] if ok else None


def check_burst_without_driver(run_result, status):
    ok = run_result.returncode == 0 and run_result.stdout.strip() == b"written=0"
    report = HEADING + str(status).encode() + b"\nWavegrab: "
    if not ok:
        print(f"VoltBurst without a driver: exit {run_result.returncode}, {run_result.stdout!r}")
    if not run_result.stderr.startswith(report):
        print(f"VoltBurst without a driver reported {run_result.stderr!r}, expected {report!r}...")
        ok = False
    return ok


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--wine")
    ap.add_argument("probe")
    ap.add_argument("library")
    args = ap.parse_args()

    beside = run(args, args.bin, args.probe, args.library, "status", *STATUS_CASES)
    ok = beside.returncode == 0 and check_status("beside the driver", True,
                                                 beside.stdout) is not None
    if beside.returncode != 0:
        print(f"beside the driver: exit {beside.returncode} {beside.stdout!r} {beside.stderr!r}")

    # The stand-in keeps its settings in memory it never frees; once it is
    # unloaded a leak check (sanitizer builds) would count that as ours.
    quiet = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    unload = run(args, args.bin, args.probe, args.library, "unload", env=quiet)
    if unload.returncode != 0 or unload.stdout.split() != [b"written=10", b"driver=released"]:
        print(f"unloading: exit {unload.returncode} {unload.stdout!r} {unload.stderr!r}")
        ok = False

    with tempfile.TemporaryDirectory() as folder:
        for f in (args.probe, args.library):
            shutil.copy(os.path.join(args.bin, f), folder)
        alone = run(args, folder, args.probe, args.library, "status", *STATUS_CASES)
        status = check_status("without a driver", False, alone.stdout)
        if alone.returncode != 0 or status is None:
            print(f"without a driver: exit {alone.returncode} {alone.stderr!r}")
            ok = False
        else:
            burst = run(args, folder, args.probe, args.library, "burst", "1000", "100", "100")
            ok = check_burst_without_driver(burst, status) and ok

    print("status as expected" if ok else "status test failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
