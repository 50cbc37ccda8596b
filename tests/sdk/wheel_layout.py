#!/usr/bin/env python3
"""The voltkit wheel as pip reads it: its name and WHEEL tags (any Python 3,
no ABI, the platform of the libraries), a RECORD that lists every other
file with its size and sha256, the package's modules, the kit's libraries
in voltkit/ and the stand-ins with their copies in voltkit/standins/, each
library built for the wheel's platform (i386 PE images for win32, x64 ones
for win_amd64, x86-64 ELF for linux_x86_64); the same bytes as the wheel
the release package holds, when one is given. DLL is the card driver
stand-in's file name on Windows (default D2K-DASK.dll; a 64-bit build may
name it otherwise).

  wheel_layout.py --wheel WHL --version VERSION --platform win32|win_amd64|linux_x86_64
                  [--package ZIP|TAR_GZ] [--card-driver DLL]
"""
import argparse
import base64
import csv
import hashlib
import io
import struct
import sys
import tarfile
import zipfile
from pathlib import Path

from kit_support import report

MODULES = {"__init__", "_acquisition", "_arguments", "_codes", "_devices", "_errors", "_loading",
           "_machine", "_point", "_samples", "_search", "_settings", "_status", "_stream",
           "_version", "_waiting"}
WINDOWS_LIBRARIES = (["Wavegrab.dll", "Pointread.dll"], ["nicaiu.dll"])
LIBRARIES = {
    "win32": WINDOWS_LIBRARIES,
    "win_amd64": WINDOWS_LIBRARIES,
    "linux_x86_64": (["libwavegrab.so.1", "libpointread.so.1"],
                     ["libnicaiu.so", "libD2K-DASK.so"]),
}
# A PE image's machine field, or an ELF file's (64-bit class), per platform.
MACHINES = {"win32": ("PE", 0x14C), "win_amd64": ("PE", 0x8664), "linux_x86_64": ("ELF", 62)}


def machine(data: bytes, platform: str) -> bool:
    """Whether a library's image is built for the platform."""
    kind, field = MACHINES[platform]
    if kind == "PE":
        if data[:2] != b"MZ":
            return False
        header = struct.unpack_from("<I", data, 0x3C)[0]
        return data[header:header + 4] == b"PE\0\0" and \
            struct.unpack_from("<H", data, header + 4)[0] == field
    return data[:4] == b"\x7fELF" and data[4] == 2 and \
        struct.unpack_from("<H", data, 18)[0] == field


def record_digest(data: bytes) -> str:
    return "sha256=" + base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()


def packaged_wheel(package: Path, name: str) -> bytes:
    """The bytes of python/<name> in the release package."""
    if package.suffix == ".zip":
        with zipfile.ZipFile(package) as z:
            return z.read(f"{package.name[:-len('.zip')]}/python/{name}")
    with tarfile.open(package) as t:
        top = package.name[:-len(".tar.gz")]
        return t.extractfile(f"{top}/python/{name}").read()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--wheel", type=Path, required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--platform", choices=sorted(LIBRARIES), required=True)
    ap.add_argument("--package", type=Path)
    ap.add_argument("--card-driver", default="D2K-DASK.dll")
    args = ap.parse_args()

    faults = []
    tag = f"py3-none-{args.platform}"
    if args.wheel.name != f"voltkit-{args.version}-{tag}.whl":
        faults.append(f"{args.wheel.name}: not voltkit-{args.version}-{tag}.whl")
    info = f"voltkit-{args.version}.dist-info"
    with zipfile.ZipFile(args.wheel) as z:
        content = {n: z.read(n) for n in z.namelist() if not n.endswith("/")}

    wheel = content.get(f"{info}/WHEEL", b"").decode().splitlines()
    if f"Tag: {tag}" not in wheel or [line for line in wheel if line.startswith("Tag:")] != [
            f"Tag: {tag}"]:
        faults.append(f"WHEEL's tags are not just {tag}: {wheel}")
    metadata = content.get(f"{info}/METADATA", b"").decode().splitlines()
    for line in (f"Version: {args.version}", "Requires-Python: >=3.8"):
        if line not in metadata:
            faults.append(f"METADATA lacks {line!r}")

    if f"{info}/LICENSE" not in content:
        faults.append(f"{info}/LICENSE: the licence is missing")
    record = list(csv.reader(io.StringIO(content.get(f"{info}/RECORD", b"").decode())))
    listed = {row[0]: row for row in record if row}
    if set(listed) != set(content):
        faults.append(f"RECORD lists {sorted(set(listed) ^ set(content))} wrongly")
    for name, row in listed.items():
        if name == f"{info}/RECORD":
            if row[1:] != ["", ""]:
                faults.append(f"RECORD lists itself with a hash: {row}")
        elif name in content and row[1:] != [record_digest(content[name]),
                                             str(len(content[name]))]:
            faults.append(f"RECORD's hash or size of {name} is not the file's")

    kit, standins = LIBRARIES[args.platform]
    if args.platform in ("win32", "win_amd64"):
        standins = standins + [args.card_driver]
    expected = {f"voltkit/{m}.py" for m in MODULES} | {f"voltkit/{f}" for f in kit} | {
        f"voltkit/standins/{f}" for f in kit + standins + ["README.md"]}
    found = {n for n in content if not n.startswith(info + "/")}
    if found != expected:
        faults.append(f"missing: {sorted(expected - found)}; "
                      f"unexpected: {sorted(found - expected)}")
    for name in sorted(expected & found):
        if not name.endswith((".py", ".md")) and not machine(content[name], args.platform):
            faults.append(f"{name}: not built for {args.platform}")
    if content.get("voltkit/_version.py", b"").decode().splitlines()[-1:] != [
            f'__version__ = "{args.version}"']:
        faults.append(f"voltkit/_version.py does not say {args.version}")
    if args.package and packaged_wheel(args.package, args.wheel.name) != \
            args.wheel.read_bytes():
        faults.append(f"{args.package.name} holds another {args.wheel.name}")
    return report(faults, f"{args.wheel.name}: {len(content)} files, RECORD and tags as pip "
                          f"reads them")


if __name__ == "__main__":
    sys.exit(main())
