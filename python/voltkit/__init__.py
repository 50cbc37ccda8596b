"""VoltKit from Python: analog voltages through the kit's libraries, over ctypes.

    import voltkit
    volts = voltkit.acquire(1000.0, 100)     # 100 samples of Dev1/ai0 at 1000 per second
    volt = voltkit.read_point(0, 3)          # one reading of channel 3 of card 0
    status, text = voltkit.library_status()  # 0 when Wavegrab can acquire

Finding the libraries: Wavegrab and Pointread (Wavegrab.dll and Pointread.dll
on Windows, libwavegrab.so and libpointread.so on Linux) are loaded at their
first use from this package's own folder, so a lab can copy them (with the
drivers they need) beside the package's files. Elsewhere, name their folder
first: ``voltkit.use_folder("C:/VoltKit/bin")``.

On Windows the libraries must be of the Python's bitness: the 32-bit kit's
for a 32-bit Python, the 64-bit kit's for a 64-bit one. The package reads the
machine of a library before loading it and, for another one, raises an
OSError that names both and the kit this Python needs. VoltBurst is called as
stdcall (ctypes.WinDLL), LVDLLStatus, VoltBurstResult and AI_OnePoint as
cdecl (ctypes.CDLL); on x64 both are the one convention.

acquire hands back a numpy array where numpy is installed, otherwise an
array('d').
"""
from ._acquisition import AcquisitionError, AcquisitionWarning, LibraryStatus, acquire, library_status
from ._errors import VoltKitError
from ._loading import use_folder
from ._point import PointReadError, read_point

__all__ = [
    "AcquisitionError",
    "AcquisitionWarning",
    "LibraryStatus",
    "PointReadError",
    "VoltKitError",
    "acquire",
    "library_status",
    "read_point",
    "use_folder",
]
