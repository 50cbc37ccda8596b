"""Finding and loading the kit's libraries, with each export's convention."""
import ctypes
import os
import sys
import threading

from ._machine import mismatch

_WINDOWS = sys.platform == "win32"
_FILE_NAMES = {
    "wavegrab": "Wavegrab.dll" if _WINDOWS else "libwavegrab.so",
    "pointread": "Pointread.dll" if _WINDOWS else "libpointread.so",
}
# Texts the libraries write: the system's code page on Windows, UTF-8 natively.
TEXT_ENCODING = "mbcs" if _WINDOWS else "utf-8"

_lock = threading.Lock()
_folder = os.path.dirname(os.path.abspath(__file__))
_loaded = {}


def use_folder(folder):
    """Loads the kit's libraries from `folder` from now on, instead of the
    package's own folder. Libraries already loaded stay loaded."""
    global _folder
    with _lock:
        _folder = os.path.abspath(os.fspath(folder))
        _loaded.clear()


def _declare(function, restype, *argtypes):
    function.restype = restype
    function.argtypes = argtypes
    return function


class Wavegrab:
    """Wavegrab's three exports."""

    def __init__(self, path):
        cdecl = ctypes.CDLL(path)
        stdcall = ctypes.WinDLL(path) if _WINDOWS else cdecl
        self.volt_burst = _declare(stdcall.VoltBurst, None, ctypes.c_double, ctypes.c_int32,
                                   ctypes.c_void_p, ctypes.c_int32)
        self.lvdll_status = _declare(cdecl.LVDLLStatus, ctypes.c_int32, ctypes.c_char_p,
                                     ctypes.c_int32, ctypes.c_void_p)
        self.volt_burst_result = _declare(cdecl.VoltBurstResult, ctypes.c_int32,
                                          ctypes.c_char_p, ctypes.c_int32)


class Pointread:
    """Pointread's export."""

    def __init__(self, path):
        cdecl = ctypes.CDLL(path)
        self.ai_one_point = _declare(cdecl.AI_OnePoint, ctypes.c_int32, ctypes.c_uint16,
                                     ctypes.c_uint16, ctypes.POINTER(ctypes.c_double))


def _library(name, kind):
    with _lock:
        if name not in _loaded:
            path = os.path.join(_folder, _FILE_NAMES[name])
            other_machine = mismatch(path)
            if other_machine is not None:
                raise OSError(f"voltkit cannot load {path}: {other_machine}")
            try:
                _loaded[name] = kind(path)
            except OSError as error:
                raise OSError(f"voltkit cannot load {path}: {error}") from error
        return _loaded[name]


def wavegrab():
    return _library("wavegrab", Wavegrab)


def pointread():
    return _library("pointread", Pointread)
