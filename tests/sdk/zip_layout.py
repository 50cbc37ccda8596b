#!/usr/bin/env python3
"""The Windows release package holds exactly the SDK's files under one top
folder named after the package: the deliverables, the public headers, the
import libraries for both toolchains, the stand-ins apart with their
reference, the examples, the Python wheel of the package's platform, the
reference in docs/, the change log with this version's heading, the
bilingual README.txt (which says the package's bitness) and the MIT
licence; the binaries and import libraries are for the build's machine, x86
(32-bit) or x64 (64-bit).

  zip_layout.py --package ZIP --version VERSION --bits 32|64 [--card-driver DLL]

DLL is the card driver stand-in's file name (default D2K-DASK.dll; a 64-bit
build may name it otherwise).
"""
import argparse
import struct
import sys
import zipfile
from pathlib import Path

from sdk_support import check_changelog
from kit_support import report

FILES = {
    "bin/VoltBurst.exe", "bin/Grabtest.exe", "bin/voltkit.exe", "bin/Wavegrab.dll",
    "bin/Pointread.dll",
    "docs/sdk.md", "docs/python.md", "docs/cli.md", "CHANGELOG.md",
    "include/wavegrab.h", "include/pointread.h", "include/voltkit_version.h",
    "lib/Wavegrab.lib", "lib/Pointread.lib", "lib/libWavegrab.dll.a", "lib/libPointread.dll.a",
    "standins/nicaiu.dll", "standins/README.md",
    "examples/c/voltkit_example.c", "examples/python/voltkit_example.py",
    "README.txt", "LICENSE",
}
# The machine field of an image's or an import member's header, and the
# wheel's platform tag, per build.
MACHINES = {32: 0x14C, 64: 0x8664}
WHEEL_PLATFORMS = {32: "win32", 64: "win_amd64"}


def pe_machine(data: bytes) -> int:
    """The machine field of a PE image's file header (0 when it is none)."""
    if data[:2] != b"MZ":
        return 0
    header = struct.unpack_from("<I", data, 0x3C)[0]
    if data[header:header + 4] != b"PE\0\0":
        return 0
    return struct.unpack_from("<H", data, header + 4)[0]


def archive_machines(data: bytes) -> set:
    """The machine fields of an import library's members: a short import
    object's (Visual C++ format) or a COFF object's (MinGW format); the
    archive's own index members carry none."""
    machines = set()
    position = len(b"!<arch>\n")
    while position + 60 <= len(data):
        name = data[position:position + 16].rstrip()
        size = int(data[position + 48:position + 58])
        member = data[position + 60:position + 60 + size]
        if name not in (b"/", b"//"):
            short_import = member[:4] == b"\0\0\xff\xff"
            machines.add(struct.unpack_from("<H", member, 6 if short_import else 0)[0])
        position += 60 + size + size % 2
    return machines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--package", type=Path, required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--bits", type=int, choices=sorted(MACHINES), required=True)
    ap.add_argument("--card-driver", default="D2K-DASK.dll")
    args = ap.parse_args()
    machine = MACHINES[args.bits]
    top = args.package.name[:-len(".zip")] + "/"
    wanted = FILES | {f"standins/{args.card_driver}",
                      f"python/voltkit-{args.version}-py3-none-{WHEEL_PLATFORMS[args.bits]}.whl"}

    faults = []
    with zipfile.ZipFile(args.package) as z:
        names = {n for n in z.namelist() if not n.endswith("/")}
        outside = sorted(n for n in names if not n.startswith(top))
        if outside:
            faults.append(f"outside the top folder {top}: {outside}")
        found = {n[len(top):] for n in names if n.startswith(top)}
        if found != wanted:
            faults.append(f"missing: {sorted(wanted - found)}; unexpected: "
                          f"{sorted(found - wanted)}")
        content = {n: z.read(top + n) for n in wanted & found}

    for name, data in content.items():
        if name.endswith((".exe", ".dll")) and pe_machine(data) != machine:
            faults.append(f"{name}: machine {pe_machine(data):#x}, not {machine:#x}")
        if name.endswith((".lib", ".a")):
            if not data.startswith(b"!<arch>\n"):
                faults.append(f"{name}: not an archive")
            elif archive_machines(data) != {machine}:
                found = ", ".join(f"{m:#x}" for m in sorted(archive_machines(data)))
                faults.append(f"{name}: members for machines {found}, not {machine:#x}")
    licence = content.get("LICENSE", b"").decode("utf-8", "replace")
    if not licence.startswith("MIT License\n") or \
            "Copyright (c) 2026 VoltKit developers" not in licence:
        faults.append("LICENSE: not the MIT licence of the VoltKit developers, 2026")
    readme = content.get("README.txt", b"").decode("utf-8-sig", "replace")
    for heading in ("VoltKit - analog voltage acquisition", "VoltKit - PC 数据采集卡模拟电压采集工具包"):
        if heading not in readme:
            faults.append(f"README.txt lacks its heading {heading!r}")
    # It says which programs the package is for, in both languages.
    for bitness in (f"This is the {args.bits}-bit package", f"这是 {args.bits} 位"):
        if bitness not in readme:
            faults.append(f"README.txt does not say {bitness!r}")
    raw = content.get("README.txt", b"")
    if raw.count(b"\n") != raw.count(b"\r\n"):
        faults.append("README.txt has line ends without CR (Notepad shows them as one line)")
    check_changelog(content.get("CHANGELOG.md", b"").decode("utf-8", "replace"), args.version,
                    faults)
    return report(faults, f"{args.package.name}: {len(wanted)} files where the SDK puts them")


if __name__ == "__main__":
    sys.exit(main())
