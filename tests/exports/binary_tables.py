#!/usr/bin/env python3
"""Checks a binary's export or import table: a Windows binary's as objdump
reads it, a Linux one's dynamic symbols as nm reads them.

  binary_tables.py --objdump OBJDUMP --nm NM FILE --exports Name[@Ordinal] ...
  binary_tables.py --objdump OBJDUMP --nm NM FILE --imports library Name ...
  binary_tables.py --objdump OBJDUMP --nm NM --import-library FILE --exports Name@Ordinal ...

Exports must be exactly the names given, no more, no fewer; ordinals are
Windows' alone. An import library (the Visual C++ format's short import
objects or MinGW's objects) must offer exactly these names, each imported by
name with its ordinal as the hint. Imports: on Windows exactly these names from that DLL; on
Linux the library is needed and the names are among the undefined symbols
(ELF does not say which library supplies which symbol).
"""
import argparse
import re
import struct
import subprocess
import sys


def pe_exports(dump):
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


def pe_imports(dump):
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


def archive_members(data):
    """The members of an ar archive, without its own index members."""
    position = len(b"!<arch>\n")
    while position + 60 <= len(data):
        name = data[position:position + 16].rstrip()
        size = int(data[position + 48:position + 58])
        if name not in (b"/", b"//"):
            yield data[position + 60:position + 60 + size]
        position += 60 + size + size % 2


def short_import(member):
    """A short import object's name as the DLL exports it and its hint (an
    import by ordinal: "#ordinal" and None)."""
    hint, kinds = struct.unpack_from("<HH", member, 16)
    symbol = member[20:].split(b"\0")[0].decode()
    name_type = kinds >> 2 & 7
    if name_type == 0:
        return f"#{hint}", None
    if name_type >= 2:
        symbol = symbol.lstrip("?@_")
    if name_type == 3:
        symbol = symbol.split("@")[0]
    return symbol, hint


def sections(member):
    """A COFF object's sections by name, their raw bytes."""
    count = struct.unpack_from("<H", member, 2)[0]
    optional = struct.unpack_from("<H", member, 16)[0]
    found = {}
    for index in range(count):
        header = 20 + optional + 40 * index
        size, pointer = struct.unpack_from("<II", member, header + 16)
        found[member[header:header + 8].rstrip(b"\0").decode()] = member[pointer:pointer + size]
    return found


def import_library_exports(path):
    """What an import library imports: name and hint of each function; the
    archive's descriptors and thunks are none."""
    with open(path, "rb") as f:
        data = f.read()
    found = {}
    for member in archive_members(data):
        if member[:4] == b"\0\0\xff\xff":
            name, hint = short_import(member)
        else:
            parts = sections(member)
            if ".idata$5" not in parts or ".idata$6" not in parts:
                continue
            name = parts[".idata$6"][2:].split(b"\0")[0].decode()
            hint = struct.unpack_from("<H", parts[".idata$6"])[0]
        found[name] = hint
    return found


def elf_symbols(nm, path, which):
    listing = subprocess.run([nm, "-D", which, path], check=True,
                             capture_output=True, text=True).stdout
    return {line.split()[-1] for line in listing.splitlines() if line.strip()}


def elf_exports(nm, path):
    return {name: None for name in elf_symbols(nm, path, "--defined-only")}


def elf_imports(objdump, nm, path, library):
    dump = subprocess.run([objdump, "-p", path], check=True,
                          capture_output=True, text=True).stdout
    if not re.search(r"NEEDED\s+" + re.escape(library) + r"\s*$", dump, re.M):
        return None
    return elf_symbols(nm, path, "--undefined-only")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--objdump", required=True)
    ap.add_argument("--nm", required=True)
    ap.add_argument("file")
    ap.add_argument("--import-library", action="store_true")
    ap.add_argument("--exports", nargs="+")
    ap.add_argument("--imports", nargs="+", metavar="DLL NAME")
    args = ap.parse_args()
    with open(args.file, "rb") as f:
        is_elf = f.read(4) == b"\x7fELF"
    dump = "" if is_elf or args.import_library else subprocess.run(
        [args.objdump, "-p", args.file], check=True, capture_output=True, text=True).stdout
    ok = True
    if args.exports:
        want = dict(n.split("@") if "@" in n else (n, None) for n in args.exports)
        want = {n: None if o is None or is_elf else int(o) for n, o in want.items()}
        if args.import_library:
            got = import_library_exports(args.file)
        else:
            got = elf_exports(args.nm, args.file) if is_elf else pe_exports(dump)
        # A name given without an ordinal takes whatever ordinal it has.
        got = {n: None if want.get(n, 0) is None else o for n, o in got.items()}
        if got != want:
            offered = "offers" if args.import_library else "exports"
            print(f"{args.file}: {offered} {sorted(got.items())}, expected {sorted(want.items())}")
            ok = False
    if args.imports:
        dll, want = args.imports[0], set(args.imports[1:])
        if is_elf:
            got = elf_imports(args.objdump, args.nm, args.file, dll)
            got = None if got is None else got & want
        else:
            got = pe_imports(dump).get(dll.lower())
        if got != want:
            print(f"{args.file}: imports from {dll} {sorted(got or [])}, expected {sorted(want)}")
            ok = False
    if ok:
        print(f"{args.file}: table as expected")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
