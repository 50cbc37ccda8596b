"""What the voltkit tests share: the tool's help texts and version from its
sources, its program names, and the CSV read back and compared value by
value with the stand-in's waveform (kit_support's model).
"""

import argparse
from pathlib import Path
from typing import Iterable, List, Optional, Sequence

from kit_support import simulated_sample
from transcript import Program

VOLTKIT = Program("voltkit", "voltkit.exe")
# The files of the build that acquire needs, and point besides.
ACQUIRE_FILES = (VOLTKIT, Program("libwavegrab.so.1", "Wavegrab.dll"),
                 Program("libnicaiu.so", "nicaiu.dll"))
POINT_FILES = (Program("libpointread.so.1", "Pointread.dll"),
               Program("libD2K-DASK.so", "D2K-DASK.dll"))


def tool_arguments(**choices: Iterable[str]) -> argparse.Namespace:
    """A test's command line: --bin, the build's folder of programs, --wine,
    the runner of a Windows build, and an option for each of `choices` that
    takes one of its names (scenario=SCENARIOS: --scenario progress)."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", type=Path, required=True)
    ap.add_argument("--wine")
    for option, names in choices.items():
        ap.add_argument(f"--{option}", choices=sorted(names), required=True)
    return ap.parse_args()


def tool_argv(bin_dir: Path, wine: Optional[str]) -> List[str]:
    """How a test starts the tool of the build: natively, or under wine."""
    return [wine, str(bin_dir / VOLTKIT.windows)] if wine else [str(bin_dir / VOLTKIT.native)]


def path_for_tool(path, wine: Optional[str]) -> str:
    """A file's name as the tool sees it: under wine on drive Z:."""
    return "Z:" + str(path).replace("/", "\\") if wine else str(path)


# The input ranges of the stand-in's devices: a channel gets the smallest
# that holds its limits.
DEVICE_RANGES = (0.2, 1.0, 5.0, 10.0)


# The helps byte for byte as the tool shows them, by the names of
# cli/help_texts.h.
_HELP_FILES = {"kToolHelp": "tool", "kDevicesHelp": "devices", "kAcquireHelp": "acquire",
               "kPointHelp": "point", "kWatchHelp": "watch"}


def help_text(name: str) -> str:
    """A help text by its name (kAcquireHelp...)."""
    path = Path(__file__).parent / "help" / f"{_HELP_FILES[name]}.txt"
    return path.read_bytes().decode("ascii")


def usage_fault(fault: str, command: str = "") -> str:
    """Standard error after a bad option: the fault and the usage hint."""
    hint = f"voltkit {command} --help" if command else "voltkit --help"
    return f"voltkit: {fault}\nTry '{hint}' for more information.\n"


def device_range(low: float, high: float) -> float:
    return next(r for r in DEVICE_RANGES if r >= max(abs(low), abs(high)))


def significant(text: str) -> str:
    """The significant digits of a number's text ("0.00120" -> "12")."""
    mantissa = text.lstrip("+-").split("e")[0].split("E")[0].replace(".", "")
    return mantissa.strip("0") or "0"


def is_shortest(text: str) -> bool:
    """Whether `text` holds no more digits than the shortest that read back
    as its value (Python's repr is that shortest form)."""
    return significant(text) == significant(repr(float(text)))


def csv_faults(data: bytes, wine: bool, channels: Sequence[str], rate: float,
               rows: Optional[int], low: float = -10.0, high: float = 10.0,
               scans: Optional[Sequence[int]] = None) -> List[str]:
    """The CSV's faults: the platform's line ends on every line, the header,
    `rows` rows (None: any number, at least one), each time i / rate and
    each value the stand-in's sample, all in their shortest texts; i the
    row's scan of the device's clock, `scans[row]` when given (a gap)."""
    end = b"\r\n" if wine else b"\n"
    if not data.endswith(end):
        return [f"the CSV does not end with a line end: {data[-40:]!r}"]
    lines = data[:-len(end)].split(end)
    if any(b"\n" in line or b"\r" in line for line in lines):
        return ["a line of the CSV has another line end than the platform's"]
    header = "time_s," + ",".join(channels)
    if lines[0].decode() != header:
        return [f"header {lines[0]!r}, expected {header!r}"]
    body = lines[1:]
    if (rows is None and not body) or (rows is not None and len(body) != rows):
        return [f"{len(body)} rows, expected {rows if rows is not None else 'some'}"]
    numbers = [int(name.rsplit("ai", 1)[1]) for name in channels]
    volts = device_range(low, high)
    faults: List[str] = []
    for i, line in enumerate(body):
        fields = line.decode().split(",")
        if len(fields) != len(channels) + 1:
            faults.append(f"row {i}: {len(fields)} fields: {line!r}")
            continue
        scan = scans[i] if scans is not None else i
        if float(fields[0]) != scan / rate:
            faults.append(f"row {i}: time {fields[0]}, expected {scan / rate!r}")
        for c, field in zip(numbers, fields[1:]):
            expected = simulated_sample(c, scan, rate, volts)
            if float(field) != expected:
                faults.append(f"row {i}: ai{c} {field}, expected {expected!r}")
        faults += [f"row {i}: {field} is not the shortest text of its value"
                   for field in fields if not is_shortest(field)]
        if len(faults) > 20:
            break
    return faults


def rows_of(data: bytes) -> int:
    """The rows of a CSV below its header."""
    return max(data.count(b"\n") - 1, 0)
