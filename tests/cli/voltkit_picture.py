#!/usr/bin/env python3
"""voltkit's picture, rendered by a real SVG renderer (rsvg-convert) to a
PNG, whose pixels (read with zlib) must show each channel's colour where the
stand-in's data lies, column by column, inside the frame and nowhere else
in the plot area: for a sine-like signal of two channels, for the README's
example, for a flat signal, and for values beyond --range.

  voltkit_picture.py --bin DIR [--wine RUNNER] --signal sine|example|flat|beyond
"""

import math
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib
from dataclasses import dataclass
from pathlib import Path
from typing import List, Sequence, Tuple

from voltkit_support import device_range, path_for_tool, tool_arguments, tool_argv
from kit_support import environment_without_standin_settings, report, simulated_sample

SVG = "{http://www.w3.org/2000/svg}"
# Where a line of 1.5 pixels, smoothed, may colour pixels beyond the data.
REACH = 3.0
# A pixel is the channel's when it is the channel's colour over white with
# at least this much cover (a smoothed edge has less), and little else.
COVER = 0.5
OFF_COLOUR = 40.0
WHITE = (255, 255, 255)


@dataclass(frozen=True)
class Signal:
    channels: Sequence[int]
    rate: float
    samples: int
    low: float
    high: float
    # Columns that must show the channel where its data is: lines of two
    # channels cross, and the later one hides the earlier one there.
    shown: float


SIGNALS = {
    # 5 periods of the 10 Hz wave, 1 V and 1.5 V, on +-2 V.
    "sine": Signal((0, 1), 1000.0, 500, -2.0, 2.0, 0.75),
    # The README's example: 50 periods on the default +-10 V, where ai1's
    # line hides most of ai0's but its peaks.
    "example": Signal((0, 1), 1000.0, 5000, -10.0, 10.0, 0.15),
    # Every sample at a whole period: the noise alone, within a millivolt.
    "flat": Signal((0,), 10.0, 100, -10.0, 10.0, 0.95),
    # ai5's 3.5 V on --range -2,2: the device's 5 V range passes it whole.
    "beyond": Signal((0, 5), 1000.0, 500, -2.0, 2.0, 0.75),
}


def png_pixels(path: Path) -> Tuple[int, int, List[bytes]]:
    """Width, height and the RGB(A) rows of an 8-bit, non-interlaced PNG."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"a PNG of depth {depth}, colour type {colour}")
            step = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * step
    rows: List[bytes] = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + nearest) & 255
        rows.append(bytes(line))
        previous = line
    # RGB alone: the picture has a white background of its own.
    return width, height, [bytes(b for i in range(0, stride, step) for b in r[i:i + 3])
                           for r in rows]


def colour_of(text: str) -> Tuple[int, int, int]:
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def picture_geometry(svg: Path):
    """The plot area and the pixel rows of the range's limits, as the SVG
    states them, and each channel's colour from its legend."""
    root = ElementTree.parse(svg).getroot()
    area = root.find(f".//{SVG}rect[@id='plot-area']")
    box = tuple(float(area.get(k)) for k in ("x", "y", "width", "height"))
    limits = sorted(float(line.get("y1")) for line in root.iter(f"{SVG}line")
                    if line.get("class") == "range-limit")
    colours = [path.get("stroke") for path in root.iter(f"{SVG}path")
               if path.get("class") == "channel"]
    return box, limits, colours


def check(signal: Signal, png: Path, svg: Path) -> List[str]:
    width, height, rows = png_pixels(png)
    (left, top, area_width, area_height), limits, colours = picture_geometry(svg)
    if len(limits) != 2 or len(colours) != len(signal.channels):
        return [f"the picture has {len(limits)} range limits and {len(colours)} channel lines"]
    top_limit, bottom_limit = limits  # the range's high and low ends

    def y_of(volts):
        return top_limit + (signal.high - volts) / (signal.high - signal.low) * (
            bottom_limit - top_limit)

    volts = device_range(signal.low, signal.high)
    seconds = signal.samples / signal.rate
    faults = []
    x_range = range(math.ceil(left) + 2, math.floor(left + area_width) - 2)
    for channel, colour in zip(signal.channels, colours):
        wanted = colour_of(colour)

        towards = [w - c for w, c in zip(WHITE, wanted)]

        def is_channel(x, y):
            away = [w - c for w, c in zip(WHITE, rows[y][3 * x:3 * x + 3])]
            cover = sum(a * t for a, t in zip(away, towards)) / sum(t * t for t in towards)
            rest = math.dist(away, [cover * t for t in towards])
            return cover >= COVER and rest < OFF_COLOUR

        shown = columns = stray = total = outside = 0
        tenths = set()
        for x in x_range:
            # The samples whose time falls into this pixel column.
            first = math.ceil((x - left) / area_width * seconds * signal.rate)
            last = math.ceil((x + 1 - left) / area_width * seconds * signal.rate)
            if last <= first:
                continue
            values = [simulated_sample(channel, k, signal.rate, volts)
                      for k in range(max(first - 1, 0), min(last + 1, signal.samples))]
            band = (y_of(max(values)) - REACH, y_of(min(values)) + REACH)
            outside += band[0] + REACH < top or band[1] - REACH > top + area_height
            hits = [y for y in range(int(top) + 1, int(top + area_height)) if is_channel(x, y)]
            columns += 1
            if any(band[0] <= y <= band[1] for y in hits):
                shown += 1
                tenths.add(int((x - left) / area_width * 10))
            stray += sum(1 for y in hits if not band[0] - 2 <= y <= band[1] + 2)
            total += len(hits)
        if columns == 0 or shown < signal.shown * columns:
            faults.append(f"ai{channel} ({colour}) shows in {shown} of {columns} columns where "
                          f"its data is")
        if outside:
            faults.append(f"ai{channel} ({colour}): its data lies outside the frame in "
                          f"{outside} of {columns} columns")
        # Each tenth of the run shows each channel somewhere.
        if len(tenths) < 10:
            faults.append(f"ai{channel} ({colour}) shows in {len(tenths)} tenths of the run")
        if stray > 0.005 * max(total, 1):
            faults.append(f"ai{channel} ({colour}): {stray} of {total} pixels of its colour lie "
                          f"away from its data")
        print(f"ai{channel} {colour}: shown in {shown} of {columns} columns, "
              f"{stray} of {total} pixels away from the data")
    if (width, height) != (960, 540):
        faults.append(f"a picture of {width} x {height} pixels")
    return faults


def main() -> int:
    args = tool_arguments(signal=SIGNALS)
    signal = SIGNALS[args.signal]
    env = environment_without_standin_settings()
    env["NISIM_VIRTUAL_TIME"] = "1"
    with tempfile.TemporaryDirectory(prefix="voltkit-picture-") as folder:
        svg, png = Path(folder) / "run.svg", Path(folder) / "run.png"
        tool, svg_arg = tool_argv(args.bin, args.wine), path_for_tool(svg, args.wine)
        channels = ", ".join(f"Dev1/ai{c}" for c in signal.channels)
        run = subprocess.run(tool + ["acquire", "-c", channels, "-r", f"{signal.rate:g}",
                                     "-n", str(signal.samples),
                                     f"--range={signal.low:g},{signal.high:g}",
                                     "-o", "NUL" if args.wine else "/dev/null",
                                     "--plot", svg_arg],
                             env=env, capture_output=True, timeout=300)
        if run.returncode != 0:
            return report([f"voltkit: status {run.returncode}: {run.stderr!r}"], "")
        render = subprocess.run(["rsvg-convert", "-o", str(png), str(svg)], capture_output=True,
                                timeout=300)
        if render.returncode != 0:
            return report([f"rsvg-convert refuses the picture: {render.stderr!r}"], "")
        faults = check(signal, png, svg)
    return report([f"{args.signal}: {fault}" for fault in faults],
                  f"{args.signal}: each channel's line is where its data is")


if __name__ == "__main__":
    sys.exit(main())
