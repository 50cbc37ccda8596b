#!/usr/bin/env python3
"""The settings as the package documents them and as its library lists
them: include/wavegrab.h's list ("Settings (kit 1.2)") and docs/sdk.md's
table ("Settings by name") must hold exactly the settings that
WavegrabListSettings returns, in its order, each with its type, default and
access, so that a setting added to the table without its documentation (or
documented and not in the table) fails. First the checker is shown to catch
a setting missing from either text, one that is not in the library, a
changed default, type or access, and another order.

The readers are also what the consumer tests expect the library's list to
be (the header's list as WavegrabListSettings writes it).

  settings_documented.py --package TAR_GZ
"""
import argparse
import ctypes
import re
import sys
from pathlib import Path
from typing import List, NamedTuple

from sdk_support import unpacked
from kit_support import report


class Setting(NamedTuple):
    """One line of WavegrabListSettings: the default as the list writes it
    ("" for a required setting, "auto" for the automatic time-out)."""
    name: str
    type: str
    default: str
    access: str


HEADER_LIST = "---- Settings (kit 1.2)"
# An entry of the header's list: "  name  type, what: description", its
# further lines indented to the description.
HEADER_ENTRY = re.compile(r" \*   (\w+) +(number|text), ([^:]+): (.*)")
HEADER_MORE = re.compile(r" \* {10,}\S")
HEADER_DEFINE = re.compile(r"#define (WAVEGRAB_\w+) \((-?\d+)\)")
DOCS_TABLE = "| setting | type | default | what it is |"


def listed(text: str) -> List[Setting]:
    """WavegrabListSettings's text, one setting a line."""
    return [Setting(*line.split("\t")) for line in text.splitlines()]


def list_text(settings: List[Setting]) -> str:
    """The settings as WavegrabListSettings writes them."""
    return "".join("\t".join(setting) + "\n" for setting in settings)


def header_settings(header: str) -> List[Setting]:
    """The header's list: "required" (no default), "default X" (a
    WAVEGRAB_* value by its number), "read-only" (the value it has "before"
    anything is set, "" for none)."""
    numbers = dict(HEADER_DEFINE.findall(header))
    start = header.find(HEADER_LIST)
    settings, entry = [], None
    for line in header[start:header.find("*/", start)].splitlines() if start >= 0 else []:
        found = HEADER_ENTRY.fullmatch(line)
        if found:
            entry = list(found.groups())
            settings.append(entry)
        elif entry is not None and HEADER_MORE.match(line):
            entry[3] += " " + line.strip(" *")
        else:
            entry = None
    result = []
    for name, kind, what, description in settings:
        if what == "read-only":
            before = re.search(r'(\S+) before', description)
            default = before.group(1) if before else "(no value before a set)"
            result.append(Setting(name, kind, "" if default == '""' else default, "ro"))
        elif what == "required":
            result.append(Setting(name, kind, "", "rw"))
        else:
            default = what[len("default "):] if what.startswith("default ") else f"({what})"
            result.append(Setting(name, kind, numbers.get(default, default), "rw"))
    return result


def docs_settings(docs: str) -> List[Setting]:
    """docs/sdk.md's table: a row may name several settings, its defaults
    then separated by ", " in the same order; "required" is no default,
    '""' an empty one."""
    lines = docs.splitlines()
    if DOCS_TABLE not in lines:
        return []
    result = []
    for line in lines[lines.index(DOCS_TABLE) + 2:]:
        if not line.startswith("|"):
            break
        names, kind, defaults = [cell.strip() for cell in line.strip("|").split("|")][:3]
        names = re.findall(r"`(\w+)`", names)
        defaults = defaults.split(", ") if len(names) > 1 else [defaults]
        if len(defaults) != len(names):
            defaults = [f"({', '.join(defaults)} for {len(names)} settings)"] * len(names)
        access = "ro" if kind.endswith(", read-only") else "rw"
        for name, default in zip(names, defaults):
            default = {"required": "", '""': ""}.get(default, default)
            result.append(Setting(name, kind.split(",")[0], default, access))
    return result


def problems(library: List[Setting], header: str, docs: str) -> List[str]:
    """What the two texts say otherwise than the library lists."""
    found = []
    by_name = {setting.name: setting for setting in library}
    for source, documented in (("include/wavegrab.h", header_settings(header)),
                               ("docs/sdk.md", docs_settings(docs))):
        named = {setting.name: setting for setting in documented}
        found += [f"{source} does not document {name}" for name in by_name if name not in named]
        found += [f"{source} documents {name}, which the library does not list"
                  for name in named if name not in by_name]
        for name in by_name.keys() & named.keys():
            if named[name] != by_name[name]:
                found.append(f"{source} documents {name} as {tuple(named[name][1:])}, "
                             f"the library lists {tuple(by_name[name][1:])}")
        order = [name for name in named if name in by_name]
        if order != [name for name in by_name if name in named]:
            found.append(f"{source} documents the settings in another order: {order}")
    return found


def check_the_checker() -> bool:
    library = [Setting("channels", "text", "", "rw"), Setting("terminal", "number", "-1", "rw"),
               Setting("timeout", "number", "auto", "rw"),
               Setting("channel_count", "number", "0", "ro"),
               Setting("channel_names", "text", "", "ro")]
    header = ("#define WAVEGRAB_TERMINAL_DEFAULT (-1)\n"
              f"/* {HEADER_LIST} ----\n"
              " *   channels       text, required: a channel expression\n"
              " *   terminal       number, default WAVEGRAB_TERMINAL_DEFAULT: one of the\n"
              " *                  WAVEGRAB_TERMINAL_* values\n"
              " *   timeout        number, default auto: seconds\n"
              " *   channel_count  number, read-only: the channels, 0\n"
              " *                  before it is set\n"
              ' *   channel_names  text, read-only: their names, "" before it is set\n'
              " * A set is refused. */\n")
    docs = (f"{DOCS_TABLE}\n|---|---|---|---|\n"
            "| `channels` | text | required | a channel expression |\n"
            "| `terminal`, `timeout` | number | -1, auto | the terminal, the time-out |\n"
            "| `channel_count` | number, read-only | 0 | the channels |\n"
            '| `channel_names` | text, read-only | "" | their names |\n\n')
    added = library[:2] + [Setting("rate_used", "number", "0", "ro")] + library[2:]
    cases = [
        ("texts as the library lists", library, header, docs, []),
        ("a setting added, documented nowhere", added, header, docs,
         ["include/wavegrab.h does not document rate_used",
          "docs/sdk.md does not document rate_used"]),
        ("a setting the library does not list", library[1:], header, docs,
         ["include/wavegrab.h documents channels, which the library does not list",
          "docs/sdk.md documents channels, which the library does not list"]),
        ("another default in the header", library,
         header.replace("default auto", "default 10"), docs,
         ["include/wavegrab.h documents timeout as ('number', '10', 'rw'), the library lists "
          "('number', 'auto', 'rw')"]),
        ("another default in the docs' shared row", library, header,
         docs.replace("-1, auto", "-1, 10"),
         ["docs/sdk.md documents timeout as ('number', '10', 'rw'), the library lists "
          "('number', 'auto', 'rw')"]),
        ("a required setting with a default", library, header,
         docs.replace("| text | required |", "| text | Dev1/ai0 |"),
         ["docs/sdk.md documents channels as ('text', 'Dev1/ai0', 'rw'), the library lists "
          "('text', '', 'rw')"]),
        ("another type", library, header.replace("channels       text,", "channels       number,"),
         docs, ["include/wavegrab.h documents channels as ('number', '', 'rw'), the library "
                "lists ('text', '', 'rw')"]),
        ("read-only not said", library, header,
         docs.replace("| number, read-only |", "| number |"),
         ["docs/sdk.md documents channel_count as ('number', '0', 'rw'), the library lists "
          "('number', '0', 'ro')"]),
        ("another order", library[1:2] + library[:1] + library[2:], header, docs,
         ["include/wavegrab.h documents the settings in another order: "
          "['channels', 'terminal', 'timeout', 'channel_count', 'channel_names']",
          "docs/sdk.md documents the settings in another order: "
          "['channels', 'terminal', 'timeout', 'channel_count', 'channel_names']"]),
        ("no list in the header", library, header.replace(HEADER_LIST, "Settings"), docs,
         [f"include/wavegrab.h does not document {s.name}" for s in library]),
    ]
    failed = False
    for name, case_library, case_header, case_docs, want in cases:
        got = problems(case_library, case_header, case_docs)
        if got != want:
            print(f"checker fault, case '{name}': want {want}, got {got}")
            failed = True
    return not failed


def library_list(library: Path) -> str:
    """WavegrabListSettings's text: its size asked first, then the list."""
    wavegrab = ctypes.CDLL(str(library))
    wavegrab.WavegrabListSettings.argtypes = [ctypes.c_char_p, ctypes.c_int32,
                                              ctypes.c_char_p, ctypes.c_int32]
    size = wavegrab.WavegrabListSettings(None, 0, None, 0)
    text = ctypes.create_string_buffer(max(size, 1))
    status = wavegrab.WavegrabListSettings(text, size, None, 0)
    if status != 0:
        raise SystemExit(f"WavegrabListSettings of {size} bytes: status {status}")
    return text.value.decode()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--package", type=Path, required=True)
    args = ap.parse_args()
    if not check_the_checker():
        return 1
    with unpacked(args.package) as (_, package):
        library = listed(library_list(package / "lib" / "libwavegrab.so"))
        faults = problems(library, (package / "include" / "wavegrab.h").read_text(),
                          (package / "docs" / "sdk.md").read_text())
    return report(faults, f"the {len(library)} settings listed, documented alike")


if __name__ == "__main__":
    sys.exit(main())
