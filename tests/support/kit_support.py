"""What the Python tests know of the kit and its stand-ins, taken from the
sources: the stand-ins' variables, the kit's console texts, and their traces
read by the one trace reader (tests/support/trace_line.cpp, through the
trace_lines command of the build under test; a cross build makes it for this
machine, in host/ of its bin folder).

The build is the one named by the test's own --bin (and --wine) options, as
CMake passes them, or by VOLTKIT_TEST_BIN.
"""

import argparse
import math
import os
import re
import subprocess
from functools import lru_cache
from pathlib import Path
from typing import Dict, List, NamedTuple, Optional, Sequence, Tuple

SOURCE = Path(__file__).resolve().parents[2]


def _header_text(relative: str) -> str:
    return (SOURCE / relative).read_text(encoding="utf-8")


def project_version(source: Path = SOURCE) -> str:
    """The kit's version, as the one place that writes it says:
    project(VoltKit VERSION ...) in the tree's CMakeLists.txt."""
    text = (Path(source) / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"^project\(VoltKit VERSION ([0-9.]+)\b", text, re.M).group(1)


def _c_string(literal_body: str) -> bytes:
    """The bytes of a C string literal's body (escapes as the kit writes them)."""
    return literal_body.encode("ascii").decode("unicode_escape").encode("latin-1")


# Every variable of either stand-in starts with one of these.
STANDIN_PREFIXES = ("NISIM_", "D2KSIM_")


def environment_without_standin_settings(also: Tuple[str, ...] = ()) -> Dict[str, str]:
    """This process's environment less every stand-in variable (and any
    other variable starting with one of `also`): a case's settings then come
    only from the case, never from the caller's shell."""
    prefixes = STANDIN_PREFIXES + also
    return {k: v for k, v in os.environ.items() if not k.startswith(prefixes)}


def windows_bits() -> int:
    """The bits of the Windows build's processes, 32 or 64, as CTest's
    environment for the build tree says (KIT_WINDOWS_BITS)."""
    return int(os.environ["KIT_WINDOWS_BITS"])


def wine_address_space() -> Optional[int]:
    """The address space, in bytes, that wine's runner gives each process of
    the Windows build (KIT_WINE_ADDRESS_SPACE): set for a 64-bit build, None
    for a 32-bit one, whose own address space is its limit."""
    return int(os.environ["KIT_WINE_ADDRESS_SPACE"] or 0) or None


def _splitmix64(x: int) -> int:
    mask = (1 << 64) - 1
    z = (x + 0x9E3779B97F4A7C15) & mask
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & mask
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & mask
    return z ^ (z >> 31)


def simulated_sample(channel: int, k: int, rate: float, volts: float) -> float:
    """Sample k of channel aiC at `rate` on a ±`volts` range, in the NI-DAQmx
    stand-in's documented arithmetic (not its code): a 10 Hz wave of
    amplitude 1 + 0.5 C with millivolt noise, clipped to the range."""
    x = (k / rate) * 10.0
    p = x - math.floor(x)
    q = 2.0 * p
    s = 4.0 * q * (1.0 - q) if q < 1.0 else -4.0 * (q - 1.0) * (2.0 - q)
    h = _splitmix64((channel << 32) | k)
    noise = ((h >> 11) * 2.0**-53 - 0.5) * 0.002
    return min(max((1.0 + 0.5 * channel) * s + noise, -volts), volts)


def value_text(value: float) -> str:
    """A value as the kit lists it, from Python's own "%.6g": the exponent
    widened to three digits, as on every platform the kit writes it."""
    return re.sub(r"e([+-])(\d\d)$", r"e\g<1>0\2", "%.6g" % value)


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
    # A cross build has the reader built for this machine in host/.
    return (str(bin_dir / "host" / "trace_lines" if args.wine else bin_dir / "trace_lines"),)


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


def report(faults: Sequence[str], success: str) -> int:
    """A test script's ending: its faults (the first 20, and how many) and
    status 1, or its success line and status 0."""
    for fault in faults[:20]:
        print(fault)
    if faults:
        print(f"{len(faults)} faults")
        return 1
    print(success)
    return 0
