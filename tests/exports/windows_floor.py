#!/usr/bin/env python3
"""Checks that a Windows binary imports only what its table in
windows_imports.py allows, and nothing newer than the kit's floor.

  windows_floor.py --objdump OBJDUMP FILE [--table NAME]

NAME defaults to the file's name.
"""
import argparse
import os
import subprocess
import sys
from pathlib import Path

from binary_tables import pe_imports
import windows_imports as table

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from kit_support import report  # noqa: E402


def problems(imports, allowed):
    floor = table.VERSIONS.index(table.FLOOR)
    found = []
    for dll, names in sorted(imports.items()):
        for name in sorted(names):
            pair = f"{dll}!{name}"
            if pair not in allowed:
                found.append(f"{pair} is not in the table")
            elif pair not in table.SINCE:
                found.append(f"{pair} has no Windows version")
            elif table.SINCE[pair] is not table.DRIVER and \
                    table.VERSIONS.index(table.SINCE[pair]) > floor:
                found.append(f"{pair} needs {table.SINCE[pair]}, newer than {table.FLOOR}")
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--objdump", required=True)
    ap.add_argument("file")
    ap.add_argument("--table")
    args = ap.parse_args()
    name = args.table or os.path.basename(args.file)
    allowed = table.ALLOWED.get(name, table.FIXTURES.get(name))
    if allowed is None:
        print(f"{name}: no table")
        return 1
    dump = subprocess.run([args.objdump, "-p", args.file], check=True, capture_output=True,
                          text=True).stdout
    imports = pe_imports(dump)
    if not imports:
        print(f"{args.file}: no import table found")
        return 1
    return report([f"{args.file}: {line}" for line in problems(imports, allowed)],
                  f"{args.file}: every import is in its table and on {table.FLOOR}")


if __name__ == "__main__":
    sys.exit(main())
