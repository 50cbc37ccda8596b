"""Finding and loading the kit's libraries, with each export's convention.

Each library is looked for, in this order, in the folder given to
use_folder() (or use_simulated_drivers()), in the folder named by the
environment variable VOLTKIT_LIBRARY_PATH, in this package's own folder
(where the kit's wheel puts them), and last by the system's folders: on
Windows Python's own search for the bare file name, natively the kit's search
(_search.py), by full path. The first folder that holds the file is the one
loaded, unless the library there is built for another machine than this
Python's (_machine.py): that is refused with an error that says so.

Pointread's card driver is loaded ahead of Pointread, by full path, an
installed one (the system directory on Windows, the kit's search natively)
before the one in Pointread's own folder, so that Pointread's import of it is
bound to that module: a PC with the vendor's driver always uses it."""
import ctypes
import os
import sys
import threading
from typing import Union

from . import _search
from ._codes import CAPACITY
from ._errors import DriverError, LibraryLoadError
from ._machine import mismatch
from ._version import __version__

_WINDOWS = sys.platform == "win32"
# Room for a status's text ("operation: driver text").
TEXT_ROOM = 4096
# A text that grows between asking for its size and reading it is asked for
# again, this many times.
_ATTEMPTS = 3
FILE_NAMES = {
    "wavegrab": "Wavegrab.dll" if _WINDOWS else "libwavegrab.so.1",
    "pointread": "Pointread.dll" if _WINDOWS else "libpointread.so.1",
}
# The card driver Pointread imports, under the name the kit's build gives it
# by default.
CARD_DRIVER_FILE = "D2K-DASK.dll" if _WINDOWS else "libD2K-DASK.so"
ENVIRONMENT_VARIABLE = "VOLTKIT_LIBRARY_PATH"
PACKAGE_FOLDER = os.path.dirname(os.path.abspath(__file__))
# The stand-ins and, beside them, copies of the kit's libraries that load them.
SIMULATED_FOLDER = os.path.join(PACKAGE_FOLDER, "standins")
# Texts the libraries write: the system's code page on Windows, UTF-8 natively.
TEXT_ENCODING = "mbcs" if _WINDOWS else "utf-8"
_SYSTEM_SEARCH = ("Python's DLL search (its own folder, System32, os.add_dll_directory)"
                  if _WINDOWS else "the system's library folders (LD_LIBRARY_PATH's absolute "
                  f"entries, those of {_search.LD_SO_CONF}, the system's)")
_LIBRARY_FOLDER = "bin\\ of the VoltKit ZIP" if _WINDOWS else "lib/ of the VoltKit .tar.gz"

# The exports the package declares are those of its own kit (major.minor).
_KIT_VERSION_NEEDED = ".".join(__version__.split(".")[:2])

_lock = threading.Lock()
_folder = None
_loaded = {}


def use_folder(folder: Union[str, "os.PathLike[str]"]) -> None:
    """Loads the kit's libraries from `folder` from now on, ahead of every
    other place. Libraries already loaded stay loaded; so do the drivers they
    loaded, which a process keeps. A folder that does not exist or holds
    neither library is refused with LibraryLoadError."""
    global _folder
    folder = os.path.abspath(os.fspath(folder))
    if not os.path.isdir(folder):
        raise LibraryLoadError(f"voltkit.use_folder(): there is no folder {folder}")
    if not any(os.path.isfile(os.path.join(folder, name)) for name in FILE_NAMES.values()):
        raise LibraryLoadError(f"voltkit.use_folder(): {folder} holds neither "
                               f"{' nor '.join(FILE_NAMES.values())}")
    with _lock:
        _folder = folder
        _loaded.clear()


def use_simulated_drivers() -> None:
    """Loads the kit's libraries beside the stand-ins (simulated drivers)
    that the kit's wheel carries, so that they acquire from simulated devices
    (standins/README.md in the package). Call it before the first acquisition
    or reading: a driver once loaded stays. On a PC with the vendors' drivers
    installed, those are still found first."""
    if not os.path.isdir(SIMULATED_FOLDER):
        raise LibraryLoadError(
            f"voltkit has no stand-ins in {SIMULATED_FOLDER}: only the kit's wheels carry them "
            f"(python/ of the VoltKit release packages, or build/<preset>/python/)")
    use_folder(SIMULATED_FOLDER)


def _folders():
    """(where it comes from, folder or None) in the order they are tried."""
    return [("use_folder()", _folder),
            (ENVIRONMENT_VARIABLE, os.environ.get(ENVIRONMENT_VARIABLE) or None),
            ("the package's folder", PACKAGE_FOLDER)]


def _find(file_name, kind):
    tried = []
    for origin, folder in _folders():
        if folder is None:
            tried.append(f"{origin}: not set")
            continue
        path = os.path.join(folder, file_name)
        if not os.path.isfile(path):
            tried.append(f"{origin}: no {path}")
            continue
        other_machine = mismatch(path)
        if other_machine is not None:
            raise LibraryLoadError(f"voltkit cannot load {path} ({origin}): {other_machine}")
        try:
            return kind(path)
        except LibraryLoadError:
            raise
        except OSError as error:
            raise LibraryLoadError(f"voltkit cannot load {path} ({origin}): {error}") from error
    try:
        return kind(file_name) if _WINDOWS else _search.load(file_name, None, kind)[0]
    except LibraryLoadError:
        raise
    except OSError as error:
        tried.append(f"{_SYSTEM_SEARCH}: {error}")
    raise LibraryLoadError(
        f"voltkit cannot find {file_name}; tried:\n  " + "\n  ".join(tried) +
        f"\nInstall the voltkit wheel of the kit's release package, which carries the "
        f"libraries, or name the folder that holds them ({_LIBRARY_FOLDER}) with "
        f"voltkit.use_folder(path) or {ENVIRONMENT_VARIABLE}; on a PC without the vendors' "
        f"drivers, voltkit.use_simulated_drivers() uses the wheel's stand-ins.")


def _declare(library, name, restype, *argtypes):
    try:
        function = getattr(library, name)
    except AttributeError:
        raise LibraryLoadError(f"{library._name} lacks {name}: it is older than the kit "
                               f"{_KIT_VERSION_NEEDED} this package needs") from None
    function.restype = restype
    function.argtypes = argtypes
    return function


_int32 = ctypes.c_int32
_text = ctypes.c_char_p
_int32_out = ctypes.POINTER(ctypes.c_int32)
_doubles = ctypes.POINTER(ctypes.c_double)
_handle = ctypes.c_ssize_t  # intptr_t


class Wavegrab:
    """Wavegrab's exports that the package calls, all cdecl and quiet, typed
    as wavegrab.h declares them (tests/python/test_header.py holds them to
    it)."""

    def __init__(self, path):
        cdecl = ctypes.CDLL(path)
        self.lvdll_status = _declare(cdecl, "LVDLLStatus", _int32, _text, _int32,
                                     ctypes.POINTER(ctypes.c_void_p))
        self.new = _declare(cdecl, "WavegrabNew", _int32, ctypes.POINTER(_handle))
        self.set_number = _declare(cdecl, "WavegrabSetNumber", _int32, _handle, _text,
                                   ctypes.c_double, _text, _int32)
        self.set_text = _declare(cdecl, "WavegrabSetText", _int32, _handle, _text, _text, _text,
                                 _int32)
        self.get_number = _declare(cdecl, "WavegrabGetNumber", _int32, _handle, _text, _doubles,
                                   _text, _int32)
        self.get_text = _declare(cdecl, "WavegrabGetText", _int32, _handle, _text, _text, _int32,
                                 _text, _int32)
        self.list_settings = _declare(cdecl, "WavegrabListSettings", _int32, _text, _int32, _text,
                                      _int32)
        self.run = _declare(cdecl, "WavegrabRun", _int32, _handle, _doubles, _int32, _int32_out,
                            _text, _int32)
        self.start = _declare(cdecl, "WavegrabStart", _int32, _handle, _text, _int32)
        self.read = _declare(cdecl, "WavegrabRead", _int32, _handle, ctypes.c_double, _doubles,
                             _int32, _int32_out, _int32_out, _text, _int32)
        self.cancel = _declare(cdecl, "WavegrabCancel", _int32, _handle)
        self.close = _declare(cdecl, "WavegrabClose", _int32, _handle, _text, _int32)
        self.list_devices = _declare(cdecl, "WavegrabListDevices", _int32, _text, _int32, _text,
                                     _int32)


def _system_directory():
    """Windows' system directory (for a 32-bit process on 64-bit Windows the
    one it is shown, which holds the 32-bit drivers); None when not known."""
    size = 32768
    folder = ctypes.create_unicode_buffer(size)
    length = ctypes.windll.kernel32.GetSystemDirectoryW(folder, size)
    return folder.value if 0 < length < size else None


def _card_driver(own_folder):
    """(library, path) of Pointread's card driver, loaded by full path; None
    when neither the system's place nor `own_folder` has it (Pointread's own
    load then says what is missing)."""
    if not _WINDOWS:
        try:
            return _search.load(CARD_DRIVER_FILE, own_folder, ctypes.CDLL)
        except OSError:
            return None
    for folder in (_system_directory(), own_folder):
        path = os.path.join(folder, CARD_DRIVER_FILE) if folder else None
        if path and os.path.isfile(path):
            return ctypes.CDLL(path), path
    return None


class Pointread:
    """Pointread's export that tells why a reading failed, and the file its
    card driver came from (`card_driver`, None when not known)."""

    def __init__(self, path):
        # Held for as long as Pointread is: its import is bound to it.
        driver = _card_driver(os.path.dirname(path) or None)
        self.card_driver = driver[1] if driver else None
        self._card_driver_library = driver[0] if driver else None
        cdecl = ctypes.CDLL(path)
        self.one_point_status = _declare(cdecl, "AI_OnePointStatus", _int32, ctypes.c_uint16,
                                         ctypes.c_uint16, ctypes.POINTER(ctypes.c_double),
                                         _int32_out, _text, _int32)


def _library(name, kind):
    with _lock:
        if name not in _loaded:
            _loaded[name] = _find(FILE_NAMES[name], kind)
        return _loaded[name]


def wavegrab():
    return _library("wavegrab", Wavegrab)


def pointread():
    return _library("pointread", Pointread)


def card_driver():
    """The file Pointread's card driver came from, Pointread loaded if it is
    not yet; None when it cannot be loaded or the file is not known."""
    try:
        return pointread().card_driver
    except LibraryLoadError:
        return None


def text(buffer):
    """A NUL-terminated text a library wrote into `buffer`."""
    return buffer.value.decode(TEXT_ENCODING, errors="replace")


def whole_text(fill):
    """(status, text) of a call that writes a whole text or none: fill(None,
    0) returns the size the text needs, its NUL counted, or a status below 0;
    fill(buffer, size) writes it, WAVEGRAB_E_CAPACITY when it grew since."""
    for _ in range(_ATTEMPTS):
        size = fill(None, 0)
        if size < 0:
            return size, ""
        buffer = ctypes.create_string_buffer(size)
        status = fill(buffer, size)
        if status != CAPACITY:
            break
    return status, text(buffer) if status >= 0 else ""


def listing(export):
    """The whole text of a list export, `export(text, size, errorText,
    errorTextSize)`; DriverError with its status and text when it fails."""
    source = ctypes.create_string_buffer(TEXT_ROOM)
    status, listed = whole_text(lambda buffer, size: export(buffer, size, source, TEXT_ROOM))
    if status < 0:
        raise DriverError(status, text(source))
    return listed
