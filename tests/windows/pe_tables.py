#!/usr/bin/env python3
"""Checks a Windows binary's export or import table, as objdump reads it.

  pe_tables.py --objdump OBJDUMP FILE --exports Name[@Ordinal] ...
  pe_tables.py --objdump OBJDUMP FILE --imports dll.dll Name ...

The table must hold exactly the names given: no more, no fewer.
"""
import argparse
import re
import subprocess
import sys


def exports(dump):
    base = re.search(r"Ordinal Base (\d+)", dump)
    table = dump.split("[Ordinal/Name Pointer] Table", 1)
    if not base or len(table) < 2:
        return {}
    found = {}
    for line in table[1].splitlines()[1:]:
        m = re.match(r"\s*\[\s*(\d+)\]\s+(\S+)\s*$", line)
        if not m:
            break
        found[m.group(2)] = int(m.group(1)) + int(base.group(1))
    return found


def imports(dump):
    found = {}
    for block in re.split(r"\n\s*DLL Name: ", dump)[1:]:
        lines = block.splitlines()
        names = set()
        for line in lines[2:]:
            m = re.match(r"\s*[0-9a-f]+\s+\d+\s+(\S+)\s*$", line)
            if not m:
                break
            names.add(m.group(1))
        found[lines[0].strip().lower()] = names
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--objdump", required=True)
    ap.add_argument("file")
    ap.add_argument("--exports", nargs="+")
    ap.add_argument("--imports", nargs="+", metavar="DLL NAME")
    args = ap.parse_args()
    dump = subprocess.run([args.objdump, "-p", args.file], check=True,
                          capture_output=True, text=True).stdout
    ok = True
    if args.exports:
        want = dict(n.split("@") if "@" in n else (n, None) for n in args.exports)
        want = {n: None if o is None else int(o) for n, o in want.items()}
        got = exports(dump)
        # A name given without an ordinal takes whatever ordinal it has.
        got = {n: None if want.get(n, 0) is None else o for n, o in got.items()}
        if got != want:
            print(f"{args.file}: exports {sorted(got.items())}, expected {sorted(want.items())}")
            ok = False
    if args.imports:
        dll, want = args.imports[0].lower(), set(args.imports[1:])
        got = imports(dump).get(dll)
        if got != want:
            print(f"{args.file}: imports from {dll} {sorted(got or [])}, expected {sorted(want)}")
            ok = False
    if ok:
        print(f"{args.file}: table as expected")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
