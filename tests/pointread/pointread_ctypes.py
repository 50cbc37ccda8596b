#!/usr/bin/env python3
"""A client in another language: Python loads libpointread.so with ctypes and
takes readings from two simulated cards, checked bit for bit against the
simulated converter's documented waveform; then asks for the reasons of
failed readings and the version, with the ctypes lines docs/sdk.md gives.

  pointread_ctypes.py --bin DIR
"""
import argparse
import ctypes
import math
import os
import sys
import tempfile

from kit_support import read_trace_file, report

GUARD = -12345.0


def simulated_reading(channel, index):
    """The stand-in's reading number `index` (from 0) of `channel`."""
    step = (index + 4 * channel) % 256
    phase = step / 256.0
    triangle = 4.0 * phase - 1.0 if phase < 0.5 else 3.0 - 4.0 * phase
    volts = (9.0 - channel / 8.0) * triangle
    code = math.floor((volts + 10.0) / 20.0 * 4095.0 + 0.5)
    return code * 20.0 / 4095.0 - 10.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    args = ap.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        trace = os.path.join(folder, "calls.trace")
        os.environ["D2KSIM_CARDS"] = "0,1"
        os.environ["D2KSIM_TRACE"] = trace
        os.environ.pop("D2KSIM_FAIL", None)

        library = ctypes.CDLL(os.path.join(args.bin, "libpointread.so"))
        ai_one_point = library.AI_OnePoint
        ai_one_point.argtypes = [ctypes.c_uint16, ctypes.c_uint16, ctypes.POINTER(ctypes.c_double)]
        ai_one_point.restype = ctypes.c_int32

        faults = []
        taken = {}
        # Interleaved, so each card and channel must keep its own count.
        for round_ in range(300):
            for card, channel in ((0, 0), (1, 0), (0, 17), (1, 63)):
                value = ctypes.c_double(GUARD)
                result = ai_one_point(card, channel, ctypes.byref(value))
                index = taken.get((card, channel), 0)
                taken[(card, channel)] = index + 1
                want = simulated_reading(channel, index)
                if result != 1 or value.value != want:
                    faults.append(f"card {card} channel {channel} reading {index}: "
                                  f"{result}, {value.value!r}; expected 1, {want!r}")

        for card, channel in ((2, 0), (0, 64)):
            value = ctypes.c_double(GUARD)
            result = ai_one_point(card, channel, ctypes.byref(value))
            if result != 0 or value.value != GUARD:
                faults.append(f"card {card} channel {channel}: {result}, {value.value!r}; "
                              f"expected 0 and the variable untouched")

        calls = read_trace_file(trace)
        if None in calls:
            faults.append("the trace holds a line that is no driver call")
        calls = [c for c in calls if c]
        registered = sum(1 for c in calls if c.function == "D2K_Register_Card"
                         and c.args[:1] == ["5"] and c.status not in (-2, -17))
        released = sum(1 for c in calls if c.function == "D2K_Release_Card")
        if registered != released or registered != 1201:
            faults.append(f"{registered} registrations, {released} releases; expected 1201 each")

        ai_one_point_status = library.AI_OnePointStatus
        ai_one_point_status.argtypes = [ctypes.c_uint16, ctypes.c_uint16,
                                        ctypes.POINTER(ctypes.c_double),
                                        ctypes.POINTER(ctypes.c_int32), ctypes.c_char_p,
                                        ctypes.c_int32]
        ai_one_point_status.restype = ctypes.c_int32
        for card, channel, wanted in ((2, 0, (0, -2, b"D2K_Register_Card")),
                                      (0, 64, (0, -6, b"D2K_AI_CH_Config")),
                                      (1, 5, (1, 0, b""))):
            value = ctypes.c_double(GUARD)
            status = ctypes.c_int32(12345)
            step = ctypes.create_string_buffer(b"x" * 31, 32)
            result = ai_one_point_status(card, channel, ctypes.byref(value), ctypes.byref(status),
                                         step, len(step))
            if (result, status.value, step.value) != wanted:
                faults.append(f"AI_OnePointStatus card {card} channel {channel}: {result}, "
                              f"{status.value}, {step.value!r}; expected {wanted}")

        pointread_version = library.PointreadVersion
        pointread_version.argtypes = [ctypes.c_char_p, ctypes.c_int32]
        pointread_version.restype = ctypes.c_int32
        text = ctypes.create_string_buffer(16)
        number = pointread_version(text, len(text))
        if text.value.decode() != f"{number // 10000}.{number // 100 % 100}.{number % 100}":
            faults.append(f"PointreadVersion: {number}, {text.value!r}")

    return report(faults, f"{sum(taken.values())} readings as the waveform gives them")


if __name__ == "__main__":
    sys.exit(main())
