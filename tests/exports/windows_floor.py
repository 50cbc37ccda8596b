#!/usr/bin/env python3
"""Checks that a Windows binary imports only what its table in
windows_imports.py allows, and nothing newer than its build's floor.

  windows_floor.py --objdump OBJDUMP --bits 32|64 [--card-driver DLL] FILE [--table NAME]

NAME defaults to the file's name; BITS says which build's tables and floor;
DLL is the build's name of the card driver, which the tables call
D2K-DASK.dll (a 64-bit build may name it otherwise).
"""
import argparse
import os
import subprocess
import sys

import windows_imports as table
from binary_tables import pe_imports
from kit_support import report


# The card driver's name in the tables.
CARD_DRIVER = "D2K-DASK.dll"


def problems(imports, allowed, floor_name):
    floor = table.VERSIONS.index(floor_name)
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
                found.append(f"{pair} needs {table.SINCE[pair]}, newer than {floor_name}")
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--objdump", required=True)
    ap.add_argument("--bits", type=int, choices=sorted(table.TABLES), required=True)
    ap.add_argument("file")
    ap.add_argument("--table")
    ap.add_argument("--card-driver", default=CARD_DRIVER)
    args = ap.parse_args()
    name = args.table or os.path.basename(args.file)
    if name.lower() == args.card_driver.lower():
        name = CARD_DRIVER
    lists, fixtures = table.TABLES[args.bits]
    floor = table.FLOORS[args.bits]
    allowed = lists.get(name, fixtures.get(name))
    if allowed is None:
        print(f"{name}: no table")
        return 1
    dump = subprocess.run([args.objdump, "-p", args.file], check=True, capture_output=True,
                          text=True).stdout
    imports = pe_imports(dump)
    if args.card_driver.lower() in imports:
        imports[CARD_DRIVER.lower()] = imports.pop(args.card_driver.lower())
    if not imports:
        print(f"{args.file}: no import table found")
        return 1
    return report([f"{args.file}: {line}" for line in problems(imports, allowed, floor)],
                  f"{args.file}: every import is in its table and on {floor}")


if __name__ == "__main__":
    sys.exit(main())
