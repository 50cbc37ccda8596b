"""The machine a library is built for, read from its file, against this
Python's own. A process loads only libraries of its own machine and bitness
(a 64-bit Python no 32-bit DLL), and the system's refusal ("not a valid Win32
application", "wrong ELF class") does not say what it found."""
import struct
import sys

from ._version import __version__

# A PE image's machine field and an ELF file's class and machine field.
_PE_MACHINES = {0x014C: "32-bit x86 (Windows)", 0x8664: "64-bit x64 (Windows)",
                0xAA64: "64-bit ARM64 (Windows)"}
_ELF_MACHINES = {(1, 3): "32-bit x86 (Linux)", (2, 62): "64-bit x86-64 (Linux)",
                 (1, 40): "32-bit ARM (Linux)", (2, 183): "64-bit ARM64 (Linux)"}
# What a Python of each machine needs, by the kit's builds.
_PACKAGES = {
    "32-bit x86 (Windows)": f"the 32-bit kit (VoltKit-{__version__}-win32.zip, "
                            f"voltkit-{__version__}-py3-none-win32.whl)",
    "64-bit x64 (Windows)": f"the 64-bit kit (VoltKit-{__version__}-win64.zip, "
                            f"voltkit-{__version__}-py3-none-win_amd64.whl)",
}


def _header_machine(header):
    """The machine of an executable file's first bytes; None when it is no
    PE image or ELF file, or one of a machine not named above."""
    if header[:4] == b"\x7fELF" and len(header) >= 20:
        byte_order = "<" if header[5] == 1 else ">"
        (machine,) = struct.unpack_from(byte_order + "H", header, 18)
        return _ELF_MACHINES.get((header[4], machine), f"ELF machine {machine}")
    if header[:2] == b"MZ" and len(header) >= 0x40:
        (offset,) = struct.unpack_from("<I", header, 0x3C)
        if header[offset:offset + 4] == b"PE\0\0" and len(header) >= offset + 6:
            (machine,) = struct.unpack_from("<H", header, offset + 4)
            return _PE_MACHINES.get(machine, f"PE machine {machine:#x}")
    return None


def file_machine(path):
    """The machine the executable file or library at `path` is for, or None."""
    try:
        with open(path, "rb") as file:
            return _header_machine(file.read(4096))
    except OSError:
        return None


def python_machine():
    """This interpreter's machine, from its own executable."""
    return file_machine(sys.executable) if sys.executable else None


def mismatch(path):
    """Why the library at `path` cannot load into this Python, when it is
    built for another machine; None when it is not, or either is unknown."""
    library, python = file_machine(path), python_machine()
    if library is None or python is None or library == python:
        return None
    needed = _PACKAGES.get(python, "the kit's libraries built for it")
    return f"it is a {library} library and this Python is {python}: it needs {needed}"
