#!/usr/bin/env python3
"""The Windows release package holds exactly the SDK's files under one top
folder named after the package: the deliverables, the public headers, the
import libraries for both toolchains, the stand-ins apart with their
reference, the examples, the Python wheel, the reference in docs/, the
change log with this version's heading, the bilingual README.txt and the
MIT licence; the binaries are 32-bit x86.

  zip_layout.py --package ZIP --version VERSION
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
    "include/wavegrab.h", "include/pointread.h",
    "lib/Wavegrab.lib", "lib/Pointread.lib", "lib/libWavegrab.dll.a", "lib/libPointread.dll.a",
    "standins/nicaiu.dll", "standins/D2K-DASK.dll", "standins/README.md",
    "examples/c/voltkit_example.c", "examples/python/voltkit_example.py",
    "README.txt", "LICENSE",
}
I386 = 0x14C


def pe_machine(data: bytes) -> int:
    """The machine field of a PE image's file header (0 when it is none)."""
    if data[:2] != b"MZ":
        return 0
    header = struct.unpack_from("<I", data, 0x3C)[0]
    if data[header:header + 4] != b"PE\0\0":
        return 0
    return struct.unpack_from("<H", data, header + 4)[0]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--package", type=Path, required=True)
    ap.add_argument("--version", required=True)
    args = ap.parse_args()
    top = args.package.name[:-len(".zip")] + "/"
    wanted = FILES | {f"python/voltkit-{args.version}-py3-none-win32.whl"}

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
        if name.endswith((".exe", ".dll")) and pe_machine(data) != I386:
            faults.append(f"{name}: not a 32-bit x86 image")
        if name.endswith((".lib", ".a")) and not data.startswith(b"!<arch>\n"):
            faults.append(f"{name}: not an archive")
    licence = content.get("LICENSE", b"").decode("utf-8", "replace")
    if not licence.startswith("MIT License\n") or \
            "Copyright (c) 2026 VoltKit developers" not in licence:
        faults.append("LICENSE: not the MIT licence of the VoltKit developers, 2026")
    readme = content.get("README.txt", b"").decode("utf-8-sig", "replace")
    for heading in ("VoltKit - analog voltage acquisition", "VoltKit - PC 数据采集卡模拟电压采集工具包"):
        if heading not in readme:
            faults.append(f"README.txt lacks its heading {heading!r}")
    raw = content.get("README.txt", b"")
    if raw.count(b"\n") != raw.count(b"\r\n"):
        faults.append("README.txt has line ends without CR (Notepad shows them as one line)")
    check_changelog(content.get("CHANGELOG.md", b"").decode("utf-8", "replace"), args.version,
                    faults)
    return report(faults, f"{args.package.name}: {len(wanted)} files where the SDK puts them")


if __name__ == "__main__":
    sys.exit(main())
