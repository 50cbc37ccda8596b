"""What the Python tests know of the kit and its stand-ins, taken from the
sources: the stand-ins' variables, the kit's console texts, and their traces
read by the one trace reader (tests/support/trace_line.cpp, through the
trace_lines command of the build under test).

The build is the one named by the test's own --bin (and --wine) options, as
CMake passes them, or by VOLTKIT_TEST_BIN.
"""

import argparse
import os
import re
import subprocess
from functools import lru_cache
from pathlib import Path
from typing import Dict, List, NamedTuple, Optional, Sequence, Tuple

SOURCE = Path(__file__).resolve().parents[2]


def _header_text(relative: str) -> str:
    return (SOURCE / relative).read_text(encoding="utf-8")


def _c_string(literal_body: str) -> bytes:
    """The bytes of a C string literal's body (escapes as the kit writes them)."""
    return literal_body.encode("ascii").decode("unicode_escape").encode("latin-1")


# Every variable of either stand-in starts with one of these.
STANDIN_PREFIXES = ("NISIM_", "D2KSIM_")


def console_text(name: str) -> bytes:
    """A text of shared/texts.h by its name there (k...), as the GBK bytes
    the kit writes."""
    match = re.search(rf"\b{name}\[\] =\s*((?:\"[^\"]*\"\s*)+);", _header_text("shared/texts.h"))
    if match is None:
        raise KeyError(name)
    return b"".join(_c_string(part) for part in re.findall(r'"([^"]*)"', match.group(1)))


# Wavegrab's error report starts with this heading, then the status code.
REPORT_HEADING: bytes = console_text("kAcquisitionErrorHeading")


class Call(NamedTuple):
    """A trace line read back: arguments and output values as written
    (strings quoted, NULL, &, T1, ...)."""
    function: str
    status: int
    args: List[str]
    outputs: Dict[str, str]


@lru_cache(maxsize=None)
def _reader() -> Tuple[str, ...]:
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--bin", type=Path)
    parser.add_argument("--wine")
    args, _ = parser.parse_known_args()
    bin_dir = args.bin or Path(os.environ["VOLTKIT_TEST_BIN"])
    if args.wine:
        return (args.wine, str(bin_dir / "trace_lines.exe"))
    return (str(bin_dir / "trace_lines"),)


def read_calls(lines: Sequence[str]) -> List[Optional[Call]]:
    """Each trace line as a Call; None for a line that is not one."""
    if not lines:
        return []
    done = subprocess.run(_reader(), input="".join(line + "\n" for line in lines).encode(),
                          capture_output=True, check=True, timeout=300)
    # Only line feeds end a line here (a Windows build writes CR LF).
    parsed = done.stdout.decode().replace("\r\n", "\n").split("\n")[:-1]
    if len(parsed) != len(lines):
        raise RuntimeError(f"trace_lines read {len(lines)} lines, wrote {len(parsed)}")
    calls: List[Optional[Call]] = []
    for fields in (line.split("\t") for line in parsed):
        if fields == [""]:
            calls.append(None)
            continue
        count = int(fields[2])
        args, rest = fields[3:3 + count], fields[3 + count:]
        calls.append(Call(fields[0], int(fields[1]), args, dict(zip(rest[::2], rest[1::2]))))
    return calls


def read_trace_file(path) -> List[Optional[Call]]:
    """The calls a trace file holds; none when there is no file."""
    path = Path(path)
    if not path.exists():
        return []
    return read_calls(path.read_bytes().decode("utf-8", errors="backslashreplace").splitlines())
