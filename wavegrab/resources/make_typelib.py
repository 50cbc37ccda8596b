#!/usr/bin/env python3
"""Writes Wavegrab's type library in the MSFT format: module VoltBurst of Wavegrab.dll,
which describes the VoltBurst export for tools that read type libraries.

widl cannot write this library (it stores a by-name DLL entry as "#" and refuses a
16-bit custom value) and stamps its version and the build time into its output. This
writer has no input but the tables below and the platform the DLL is for, so every run
gives the same bytes.

Usage: make_typelib.py <output.tlb> [win32|win64]   (default win32)
"""

import struct
import sys
import uuid

VT_I2, VT_I4, VT_R8, VT_BSTR, VT_VOID, VT_PTR = 2, 3, 5, 8, 24, 26
VT_BYREF = 0x4000
PARAMFLAG_FIN, PARAMFLAG_FOUT = 0x1, 0x2
FUNC_STATIC, INVOKE_FUNC, CC_STDCALL = 3, 1, 4
TKIND_MODULE = 2
# The platform in the library's header: the one bit of the format that differs
# between a 32-bit and a 64-bit DLL's library.
SYSKINDS = {"win32": 1, "win64": 3}

LIBRARY_NAME = "Wavegrab"
LIBRARY_GUID = "B96BE733-D9FB-4947-8906-DFC69F667F7C"
LCID_ENGLISH_US = 0x0409
MODULE_NAME = "VoltBurst"
DLL_NAME = "Wavegrab.dll"
FUNCTION_NAME = "VoltBurst"
FUNCTION_MEMID = 0x60000000
ENTRY_NAME = "VoltBurst"

# (name, type, pointee type or None, flags, custom attributes in declaration order)
PARAMETERS = [
    ("rate", VT_R8, None, PARAMFLAG_FIN, []),
    ("samplesPerChannel", VT_I4, None, PARAMFLAG_FIN, []),
    ("dataToRead", VT_PTR, VT_R8, PARAMFLAG_FIN | PARAMFLAG_FOUT, [
        ("746B27E2-FBD7-11D1-B311-0060970535CB", VT_BSTR, "[]"),  # an array
        ("53D57340-9A16-11D0-A62C-0020AF16F78E", VT_I2, 1),
    ]),
    ("len", VT_I4, None, PARAMFLAG_FIN, []),
]

NONE = -1  # no offset, no reference
FILLER = b"W"  # the format's padding byte
NAME_HASH_BUCKETS, GUID_HASH_BUCKETS = 128, 32
NAME_OF_A_TYPE = 0x38  # name flags: the name of a type description ...
NAME_OF_ONE_MEMBER = 0x10  # ... and of no member besides
# What the loader rebuilds on 32-bit Windows; the function record announces the
# memory its description takes (writers record these sizes for SYS_WIN64 too).
SIZEOF_FUNCDESC, SIZEOF_ELEMDESC, SIZEOF_TYPEDESC = 52, 16, 8

HEADER_SIZE = 0x54
SEGMENTS = 15
TYPEINFO_SIZE = 0x64
TYPEINFO, GUID_HASH, GUIDS, NAME_HASH, NAMES, STRINGS, TYPEDESCS, CUSTOM_DATA, CUSTOM_GUIDS = (
    0, 4, 5, 6, 7, 8, 9, 11, 12)


def dwords(*values):
    return struct.pack("<%dI" % len(values), *(value & 0xFFFFFFFF for value in values))


def padded(data, minimum=0):
    size = max(minimum, (len(data) + 3) & ~3)
    return data + FILLER * (size - len(data))


def builtin_type(vt):
    """A type without a type description: flag bit, the type again (none for void), type."""
    return 0x80000000 | (0 if vt == VT_VOID else vt) << 16 | vt


def name_hash(name):
    """Low word of the platform's name hash (LHashValOfNameSys) for English; the same on
    SYS_WIN32 and SYS_WIN64.

    Its English table folds letters to upper case, and W to V and Y to U besides."""
    value = 0x0DEADBEE
    for char in name:
        if not (char.isascii() and (char.isalnum() or char == "_")):
            raise ValueError("not an identifier: %r" % name)
        folded = {"W": "V", "Y": "U"}.get(char.upper(), char.upper())
        value = (value * 37 + ord(folded)) & 0xFFFFFFFF
    return (value % 65599) & 0xFFFF


def guid_hash(guid):
    value = 0
    for (word,) in struct.iter_unpack("<H", guid):
        value ^= word
    return value % GUID_HASH_BUCKETS


class NameTable:
    """Names in their hash chains; a name used twice is stored once."""

    def __init__(self):
        self.data = bytearray()
        self.buckets = [NONE] * NAME_HASH_BUCKETS
        self.offsets = {}
        self.chars = 0

    def add(self, name, hreftype=NONE, flags=0):
        if name in self.offsets:
            return self.offsets[name]
        offset = len(self.data)
        encoded = name.encode("ascii")
        hash_value = name_hash(name)
        bucket = hash_value % NAME_HASH_BUCKETS
        self.data += dwords(hreftype, self.buckets[bucket])
        self.data += struct.pack("<BBH", len(encoded), flags, hash_value) + padded(encoded)
        self.buckets[bucket] = offset
        self.offsets[name] = offset
        self.chars += len(encoded)
        return offset

    def clear_flag(self, offset, flag):
        self.data[offset + 9] &= ~flag


class GuidTable:
    def __init__(self):
        self.data = bytearray()
        self.buckets = [NONE] * GUID_HASH_BUCKETS

    def add(self, text, hreftype=NONE):
        offset = len(self.data)
        guid = uuid.UUID(text).bytes_le
        bucket = guid_hash(guid)
        self.data += guid + dwords(hreftype, self.buckets[bucket])
        self.buckets[bucket] = offset
        return offset


class StringTable:
    def __init__(self):
        self.data = bytearray()

    def add(self, text):
        offset = len(self.data)
        encoded = text.encode("ascii")
        self.data += padded(struct.pack("<H", len(encoded)) + encoded, minimum=8)
        return offset


class CustomData:
    """Custom values, and the directory that chains them to their owner."""

    def __init__(self, guids):
        self.guids = guids
        self.values = bytearray()
        self.directory = bytearray()

    def value(self, vt, value):
        if vt == VT_I2:  # a small integer lives in the reference itself
            return (0x80 + 4 * vt) << 24 | value & 0xFFFF
        assert vt == VT_BSTR
        offset = len(self.values)
        encoded = value.encode("ascii")
        self.values += padded(struct.pack("<HI", vt, len(encoded)) + encoded)
        return offset

    def chain(self, attributes):
        """The directory offset of a chain of attributes, NONE for none. The chain runs
        from the last attribute to the first, as the loader expects."""
        head = NONE
        for guid, vt, value in attributes:
            entry = len(self.directory)
            self.directory += dwords(self.guids.add(guid), self.value(vt, value), head)
            head = entry
        return head


class Tables:
    def __init__(self):
        self.names, self.guids, self.strings = NameTable(), GuidTable(), StringTable()
        self.typedescs = bytearray()
        self.custom = CustomData(self.guids)

    def parameter_type(self, vt, pointee):
        if pointee is None:
            return builtin_type(vt)
        offset = len(self.typedescs)
        # The pointer's type and its pointee's, marked by reference; then the pointee's.
        self.typedescs += struct.pack("<HH", vt, VT_BYREF | pointee)
        self.typedescs += dwords(builtin_type(pointee))
        return offset


def function_members(tables, function_name):
    """The module's member data: its one function record, member ids, names, offsets."""
    params, param_custom, funcdesc_size = bytearray(), [], SIZEOF_FUNCDESC
    for name, vt, pointee, flags, attributes in PARAMETERS:
        params += dwords(tables.parameter_type(vt, pointee), tables.names.add(name), flags)
        param_custom.append(tables.custom.chain(attributes))
        funcdesc_size += SIZEOF_ELEMDESC + (SIZEOF_TYPEDESC if pointee is not None else 0)
    has_custom = any(chain != NONE for chain in param_custom)

    kinds = FUNC_STATIC | INVOKE_FUNC << 3 | (0x80 if has_custom else 0) | CC_STDCALL << 8
    fields = (dwords(builtin_type(VT_VOID), 0)  # result; no function flags
              + struct.pack("<HHIHH", 0, funcdesc_size, kinds, len(PARAMETERS), 0)
              + dwords(0, NONE, tables.strings.add(ENTRY_NAME), NONE, NONE, 0))  # no help
    if has_custom:
        fields += dwords(NONE, *param_custom)
    record = dwords(4 + len(fields) + len(params)) + fields + params
    return dwords(len(record)) + record + dwords(FUNCTION_MEMID, function_name, 0)


def module_typeinfo(name, dll_name, members_offset):
    return dwords(
        TKIND_MODULE | 0x20 | 0xA00,  # the kind with the alignment bits of a module; index 0
        members_offset,
        0x40 + (len(PARAMETERS) << 4),  # sizes that writers record for one function
        0x38 + len(PARAMETERS) * 0x10,
        3, 0,
        1,  # one function, no variables
        0, 0, 0, 0,
        NONE,  # no GUID
        0,  # no type flags
        name,
        0,  # version 0.0
        NONE, 0, 0,  # no help
        NONE,  # no custom data
        0,  # no implemented interfaces, no virtual table
        1,
        dll_name,
        0, 0, NONE)


def library_header(tables, library_guid, library_name, syskind):
    return b"MSFT" + dwords(
        0x00010002, library_guid, LCID_ENGLISH_US, LCID_ENGLISH_US,
        0x40 | syskind,
        0,  # version 0.0
        0,  # no library flags
        1,  # one type description
        NONE, 0, 0,  # no help string, help string context or help context
        len(tables.names.offsets), tables.names.chars, library_name,
        NONE,  # no help file
        NONE,  # no custom data
        GUID_HASH_BUCKETS, NAME_HASH_BUCKETS,
        NONE,  # no IDispatch
        0,  # no imported libraries
        0)  # where the one type description lies in its segment


def build(syskind):
    tables = Tables()
    library_guid = tables.guids.add(LIBRARY_GUID, hreftype=-2)
    library_name = tables.names.add(LIBRARY_NAME)
    module_name = tables.names.add(MODULE_NAME, hreftype=0, flags=NAME_OF_A_TYPE)
    function_name = tables.names.add(FUNCTION_NAME, hreftype=0)
    if function_name == module_name:
        tables.names.clear_flag(module_name, NAME_OF_ONE_MEMBER)
    dll_name = tables.strings.add(DLL_NAME)
    members = function_members(tables, function_name)

    segments = {
        GUID_HASH: dwords(*tables.guids.buckets),
        GUIDS: tables.guids.data,
        NAME_HASH: dwords(*tables.names.buckets),
        NAMES: tables.names.data,
        STRINGS: tables.strings.data,
        TYPEDESCS: tables.typedescs,
        CUSTOM_DATA: tables.custom.values,
        CUSTOM_GUIDS: tables.custom.directory,
    }
    header = library_header(tables, library_guid, library_name, syskind)
    position = len(header) + SEGMENTS * 16
    sizes = [TYPEINFO_SIZE if index == TYPEINFO else len(segments.get(index, b""))
             for index in range(SEGMENTS)]
    directory = bytearray()
    for size in sizes:
        directory += dwords(position if size else NONE, size, NONE, 0x0F)
        position += size
    typeinfo = module_typeinfo(module_name, dll_name, position)
    assert len(typeinfo) == TYPEINFO_SIZE
    return header + directory + typeinfo + b"".join(
        bytes(segments.get(index, b"")) for index in range(1, SEGMENTS)) + members


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[2:3] and sys.argv[2] not in SYSKINDS:
        sys.exit(__doc__)
    syskind = SYSKINDS[sys.argv[2] if len(sys.argv) == 3 else "win32"]
    with open(sys.argv[1], "wb") as out:
        out.write(build(syskind))


if __name__ == "__main__":
    main()
