#!/usr/bin/env python3
"""Under wine, with both drivers in the system directory of a prefix of the
test's own (copies of the stand-ins stand for the vendors'), Pointread from a
folder that also holds the card driver's stand-in, loaded as Python's ctypes
loads it: after the system's card driver has been loaded by full path (as
the Python package does), Pointread's import is bound to that module and the
stand-in beside it stays unloaded. Without that first load, the loader takes
the stand-in from Pointread's folder: the case the package must avoid.

  installed_card_driver.py --bin DIR --wine RUNNER --prefix PREFIX
                           PROBE POINTREAD CARD_DRIVER ACQUISITION_DRIVER
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from kit_support import report

READING = "reading taken -7.0061050061050061"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--wine", required=True)
    ap.add_argument("--prefix", required=True)
    for name in ("probe", "pointread", "card_driver", "acquisition_driver"):
        ap.add_argument(name)
    args = ap.parse_args()
    system = os.path.join(args.prefix, "drive_c", "windows", "system32")
    system_name = "C:\\windows\\system32\\"
    env = dict(os.environ, WINEPREFIX=args.prefix)
    env = {k: v for k, v in env.items() if not k.startswith(("NISIM_", "D2KSIM_"))}
    faults = []
    planted = [os.path.join(system, name) for name in (args.card_driver, args.acquisition_driver)]
    with tempfile.TemporaryDirectory() as scratch:
        standins = os.path.join(scratch, "standins")
        os.mkdir(standins)
        for name in (args.pointread, args.card_driver):
            shutil.copy(os.path.join(args.bin, name), standins)
        beside = "Z:" + os.path.join(standins, args.card_driver).replace("/", "\\")
        pointread = "Z:" + os.path.join(standins, args.pointread).replace("/", "\\")
        for name, path in zip((args.card_driver, args.acquisition_driver), planted):
            shutil.copy(os.path.join(args.bin, name), path)
        # (case, the driver loaded first, the card driver Pointread must be bound to)
        cases = [("the system's card driver loaded first", system_name + args.card_driver,
                  system_name + args.card_driver),
                 ("Pointread alone, as ctypes loads it", None, beside)]
        try:
            for what, first, bound in cases:
                command = [args.wine, os.path.join(args.bin, args.probe), pointread]
                run = subprocess.run(command + ([first] if first else []), cwd=scratch, env=env,
                                     capture_output=True, timeout=120)
                lines = run.stdout.decode(errors="replace").splitlines()
                expected = [READING, f"card driver {bound}"]
                if run.returncode != 0 or [line.lower() for line in lines] != [
                        line.lower() for line in expected]:
                    faults.append(f"{what}: status {run.returncode}, {lines}, expected "
                                  f"{expected}; standard error {run.stderr!r}")
        finally:
            for path in planted:
                os.remove(path)
    return report(faults, "Pointread is bound to the card driver loaded first")


if __name__ == "__main__":
    sys.exit(main())
