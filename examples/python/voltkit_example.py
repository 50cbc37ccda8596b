#!/usr/bin/env python3
"""Calls every export of Wavegrab and Pointread once through ctypes and prints
what they hand back: the acquisition library's status, ten voltages of
Dev1/ai0 at 1000 samples per second and how that acquisition ended, and one
reading of channel 3 of card 0.

  python voltkit_example.py [LIBRARY_FOLDER]

LIBRARY_FOLDER holds Wavegrab.dll and Pointread.dll (Windows: the win32
package's for a 32-bit Python, the win64 package's for a 64-bit one) or
libwavegrab.so and libpointread.so (Linux); by default the package's bin/
or lib/ folder.
"""
import ctypes
import os
import sys

SAMPLES = 10
WINDOWS = sys.platform == "win32"


def load(folder):
    """The four exports, each with its calling convention and types."""
    if WINDOWS:
        wavegrab_path = os.path.join(folder, "Wavegrab.dll")
        pointread_path = os.path.join(folder, "Pointread.dll")
        # VoltBurst is stdcall (WinDLL); the others are cdecl.
        volt_burst = ctypes.WinDLL(wavegrab_path).VoltBurst
    else:
        wavegrab_path = os.path.join(folder, "libwavegrab.so")
        pointread_path = os.path.join(folder, "libpointread.so")
        volt_burst = ctypes.CDLL(wavegrab_path).VoltBurst
    volt_burst.argtypes = [ctypes.c_double, ctypes.c_int32, ctypes.POINTER(ctypes.c_double),
                           ctypes.c_int32]
    volt_burst.restype = None

    lvdll_status = ctypes.CDLL(wavegrab_path).LVDLLStatus
    lvdll_status.argtypes = [ctypes.c_char_p, ctypes.c_int32, ctypes.POINTER(ctypes.c_void_p)]
    lvdll_status.restype = ctypes.c_int32

    volt_burst_result = ctypes.CDLL(wavegrab_path).VoltBurstResult
    volt_burst_result.argtypes = [ctypes.c_char_p, ctypes.c_int32]
    volt_burst_result.restype = ctypes.c_int32

    ai_one_point = ctypes.CDLL(pointread_path).AI_OnePoint
    ai_one_point.argtypes = [ctypes.c_uint16, ctypes.c_uint16, ctypes.POINTER(ctypes.c_double)]
    ai_one_point.restype = ctypes.c_int32
    return volt_burst, lvdll_status, volt_burst_result, ai_one_point


def main():
    package = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(package,
                                                                "bin" if WINDOWS else "lib")
    volt_burst, lvdll_status, volt_burst_result, ai_one_point = load(folder)

    status_text = ctypes.create_string_buffer(256)
    driver_module = ctypes.c_void_p()
    status = lvdll_status(status_text, len(status_text), ctypes.byref(driver_module))
    print(f"LVDLLStatus: {status} ({status_text.value.decode()})")

    voltages = (ctypes.c_double * SAMPLES)()
    volt_burst(1000.0, SAMPLES, voltages, len(voltages))
    print(f"VoltBurst: {SAMPLES} samples of Dev1/ai0 at 1000 S/s")
    for k, value in enumerate(voltages):
        print(f"  {k} {value:.6f} V")
    source = ctypes.create_string_buffer(256)
    result = volt_burst_result(source, len(source))
    print(f"VoltBurstResult: {result}" + (f" {source.value.decode()}" if result else ""))

    voltage = ctypes.c_double()
    taken = ai_one_point(0, 3, ctypes.byref(voltage))
    print(f"AI_OnePoint(card 0, channel 3): {taken}, {voltage.value:.6f} V")
    return 0 if status == 0 and result == 0 and taken == 1 else 1


if __name__ == "__main__":
    sys.exit(main())
