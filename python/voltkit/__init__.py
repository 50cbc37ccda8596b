"""VoltKit from Python: analog voltages through the kit's libraries, over ctypes.

    import voltkit
    volts = voltkit.acquire(1000.0, 100)          # 100 samples of Dev1/ai0 (±5 V) at 1000 S/s
    both = voltkit.acquire(1000.0, 100, channels="Dev1/ai0:1", min_volts=-10, max_volts=10)
    diff = voltkit.acquire(rate=1000.0, samples=100, terminal="diff")  # "rse", "nrse", ...
    with voltkit.Acquisition(1000.0, 600000) as run:    # ten minutes, piece by piece
        for piece in run:
            ...
    with voltkit.Acquisition(1000.0) as run:            # without end, until run.cancel()
        while run.read_into(room):                    # into an array('d') of the caller's
            ...
    voltkit.settings()                            # [Setting(name, type, default, access)]
    voltkit.devices()                             # [Device(name, product_type, channels, max_rate)]
    volt = voltkit.read_point(0, 3)               # one reading of channel 3 of card 0

The keywords of acquire and Acquisition are the settings of Wavegrab's
table, set by name: the library decides which exist and what they take.

Nothing is written to standard error: every failure is an exception with the
driver's status and text, all of them VoltKitError (a LibraryLoadError is an
OSError too, a SettingError a ValueError). Samples a run without end lost
are a SamplesLostError (on_overrun="stop", the default) or a
SamplesLostWarning ("continue"). Ctrl-C cancels an acquisition, clears its
task and raises KeyboardInterrupt.

Finding the libraries (Wavegrab.dll and Pointread.dll on Windows,
libwavegrab.so.1 and libpointread.so.1 on Linux), at their first use: the
folder given to voltkit.use_folder(), then the folder named by the
environment variable VOLTKIT_LIBRARY_PATH, then this package's own folder
(the kit's wheels carry the libraries there), then the system's folders
(natively by full path, never the current directory).
voltkit.use_simulated_drivers() switches to the stand-ins the wheels carry,
for a PC without the vendors' drivers.

Python 3.8 or later. On Windows the libraries must be of the Python's
bitness: the 32-bit kit's (the win32 wheel) for a 32-bit Python, the 64-bit
kit's (the win_amd64 wheel) for a 64-bit one; a library of another machine
is refused with a LibraryLoadError that names both and the kit this Python
needs. acquire hands back numpy arrays where numpy is installed, otherwise
array('d').
"""
from ._acquisition import acquire
from ._devices import Device, devices
from ._errors import (AcquisitionError, AcquisitionWarning, DriverError, LibraryLoadError,
                      PointReadError, SamplesLostError, SamplesLostWarning, SettingError,
                      SettingTypeError, VoltKitError)
from ._loading import use_folder, use_simulated_drivers
from ._point import read_point
from ._settings import Setting, settings
from ._status import LibraryStatus, library_status
from ._stream import Acquisition
from ._version import __version__

__all__ = [
    "Acquisition",
    "AcquisitionError",
    "AcquisitionWarning",
    "Device",
    "DriverError",
    "LibraryLoadError",
    "LibraryStatus",
    "PointReadError",
    "SamplesLostError",
    "SamplesLostWarning",
    "Setting",
    "SettingError",
    "SettingTypeError",
    "VoltKitError",
    "__version__",
    "acquire",
    "devices",
    "library_status",
    "read_point",
    "settings",
    "use_folder",
    "use_simulated_drivers",
]

# Tracebacks, help() and pickles name the public classes and functions where
# callers find them, not in the private module that defines them.
for _name in __all__:
    if _name != "__version__":
        globals()[_name].__module__ = __name__
del _name
