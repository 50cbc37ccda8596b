"""voltkit and libraries built for another machine: it reads the machine of
the library it finds and, when it is not this Python's, refuses it with a
LibraryLoadError that names both and the kit this Python needs, before the
system's own refusal, which would not say why."""
import struct

import pytest

from conftest import BIN, voltkit

machine = pytest.importorskip("voltkit._machine")
loading = pytest.importorskip("voltkit._loading")
VERSION = voltkit.__version__


def pe_image(machine_field):
    """The first bytes of a PE image: the DOS header pointing at the PE
    signature and the file header's machine field."""
    header = bytearray(0x40)
    header[:2] = b"MZ"
    struct.pack_into("<I", header, 0x3C, 0x40)
    return bytes(header) + b"PE\0\0" + struct.pack("<H", machine_field) + bytes(18)


def elf_file(elf_class, machine_field):
    """The first bytes of a little-endian ELF file of the class (1: 32-bit,
    2: 64-bit) and machine."""
    return (b"\x7fELF" + bytes([elf_class, 1, 1]) + bytes(9) + struct.pack("<HH", 3, machine_field)
            + bytes(44))


FILES = {
    "x86_dll": (pe_image(0x014C), "32-bit x86 (Windows)"),
    "x64_dll": (pe_image(0x8664), "64-bit x64 (Windows)"),
    "x86_elf": (elf_file(1, 3), "32-bit x86 (Linux)"),
    "x86_64_elf": (elf_file(2, 62), "64-bit x86-64 (Linux)"),
}


@pytest.mark.parametrize("name", sorted(FILES))
def test_the_machine_is_read_from_the_header(tmp_path, name):
    data, expected = FILES[name]
    path = tmp_path / name
    path.write_bytes(data)
    assert machine.file_machine(path) == expected


def test_neither_pe_nor_elf_nor_a_file_has_no_machine(tmp_path):
    text = tmp_path / "notes.txt"
    text.write_bytes(b"MZ but no more than that")
    assert machine.file_machine(text) is None
    assert machine.file_machine(tmp_path / "missing.dll") is None


def test_this_pythons_own_libraries_are_of_its_machine(kit):
    for library in loading.FILE_NAMES.values():
        own = machine.file_machine(f"{BIN}/{library}")
        assert own is not None and own == machine.python_machine()
        assert machine.mismatch(f"{BIN}/{library}") is None


@pytest.mark.parametrize("python, library, told", [
    ("64-bit x64 (Windows)", "x86_dll",
     "it is a 32-bit x86 (Windows) library and this Python is 64-bit x64 (Windows): it needs "
     f"the 64-bit kit (VoltKit-{VERSION}-win64.zip, voltkit-{VERSION}-py3-none-win_amd64.whl)"),
    ("32-bit x86 (Windows)", "x64_dll",
     "it is a 64-bit x64 (Windows) library and this Python is 32-bit x86 (Windows): it needs "
     f"the 32-bit kit (VoltKit-{VERSION}-win32.zip, voltkit-{VERSION}-py3-none-win32.whl)"),
    ("64-bit x64 (Windows)", "x64_dll", None),
])
def test_a_windows_python_is_told_which_kit_it_needs(tmp_path, monkeypatch, python, library,
                                                     told):
    path = tmp_path / "Wavegrab.dll"
    path.write_bytes(FILES[library][0])
    monkeypatch.setattr(machine, "python_machine", lambda: python)
    assert machine.mismatch(path) == told


@pytest.mark.parametrize("library", ["x86_dll", "x64_dll", "x86_elf"])
def test_a_library_of_another_machine_is_refused_by_name(kit, tmp_path, library):
    data, found = FILES[library]
    for name in loading.FILE_NAMES.values():
        (tmp_path / name).write_bytes(data)
    kit.use_folder(tmp_path)
    with pytest.raises(kit.LibraryLoadError) as refused:
        kit.read_point(0, 3)
    text = str(refused.value)
    assert str(tmp_path) in text
    assert f"it is a {found} library and this Python is {machine.python_machine()}" in text
