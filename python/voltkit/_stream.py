"""Long acquisitions piece by piece: Wavegrab's open, read and close, with
short waits, so that every piece is handed out as it arrives and Ctrl-C
reaches the caller between them."""
import ctypes
import weakref
from types import TracebackType
from typing import Iterator, Optional, Tuple, Type, Union

from . import _acquisition, _arguments, _loading, _samples, _settings
from ._codes import CANCELLED
from ._errors import AcquisitionError

# The longest a read waits for its piece, in seconds; a Ctrl-C waits at most
# this long before it is handled.
_READ_WAIT = 0.1


class Acquisition:
    """A finite acquisition handed out piece by piece, for long runs:

        with voltkit.Acquisition(1000.0, 60000, channels="Dev1/ai0:1") as run:
            for piece in run:          # (scans, channels) as they arrive
                store(piece)

    The arguments are acquire()'s, settings of the library's set on the
    handle at once (refused as there, before any driver call); a `timeout`
    is taken but bounds nothing here: the loop decides how long it waits.
    `piece_scans` is the most scans a piece holds (default: a tenth of a
    second of them). Entering the block starts the run (an AcquisitionError
    when the task cannot be started); each piece is a (scans, channels)
    numpy array, or a list of one array('d') per scan without numpy. The
    iteration ends when every sample has been handed out or the run was
    cancelled; a driver error ends it with AcquisitionError, a warning is
    issued as an AcquisitionWarning. setting(name) reads any setting,
    read-only ones included. `samples_read` and `cancel()` may be used from
    any thread. Leaving the block stops and clears the task on every path
    (Ctrl-C included); an Acquisition dropped inside its block, or never
    entered, has its task stopped and cleared and its handle closed when it
    is collected, or at the latest when the interpreter exits."""

    def __init__(self, rate: float, count: Optional[int] = None, channels: str = "Dev1/ai0",
                 min_volts: float = -5.0, max_volts: float = 5.0,
                 piece_scans: Optional[int] = None, **settings: Union[float, str]) -> None:
        asked = _settings.requested(rate, count, channels, min_volts, max_volts, settings)
        self._library = _loading.wavegrab()
        self._started = False
        # The samples per channel when the handle was closed.
        self._closed_read = None
        handle = _acquisition.new_handle(self._library)
        self._handle = handle
        # Closes the handle exactly once: on leaving the block, or else when
        # this object is collected or, at the latest, at interpreter exit
        # (before the modules are torn down, never later), so a run abandoned
        # inside its block does not keep its channels reserved.
        self._closer = weakref.finalize(self, self._library.close, handle.value, None, 0)
        try:
            self._names, count = _acquisition.configured(self._library, handle, asked)
            if piece_scans is None:
                rate = _settings.number(self._library, handle, "rate")
                piece_scans = min(count, max(1, int(rate / 10)))
            piece_scans = _arguments.integer("piece_scans", piece_scans, 1,
                                             _acquisition.LARGEST_COUNT // len(self._names))
        except BaseException:
            self._closer()
            raise
        self._piece = _samples.Piece(len(self._names), min(piece_scans, count))

    @property
    def channels(self) -> Tuple[str, ...]:
        """The physical channel names, in the order of each scan's values."""
        return self._names

    def setting(self, name: str) -> Union[float, str]:
        """The setting `name` as the library has it for this acquisition: a
        float for a number, a str for a text (voltkit.settings() lists
        them); SettingError when the library refuses (-900014 for a name it
        has no setting of, -900011 while a read runs in another thread)."""
        if self._closed_read is not None:
            raise RuntimeError("read an Acquisition's settings before its block is left")
        return _settings.value(self._library, self._handle, name)

    @property
    def samples_read(self) -> int:
        """The samples per channel the run has so far."""
        if self._closed_read is not None:
            return self._closed_read
        read = ctypes.c_int32()
        self._library.progress(self._handle, ctypes.byref(read))
        return read.value

    def cancel(self) -> None:
        """Ends the run within about 0.2 s; the iteration then stops."""
        if self._started and self._closed_read is None:
            self._library.cancel(self._handle)

    def __enter__(self) -> "Acquisition":
        if self._started:
            raise RuntimeError("this Acquisition has been started already")
        self._started = True
        source = ctypes.create_string_buffer(_loading.TEXT_ROOM)
        status = self._library.start(self._handle, source, _loading.TEXT_ROOM)
        if status < 0:
            self._close()
            raise AcquisitionError(status, _loading.text(source))
        _acquisition.warn(status, _loading.text(source), stacklevel=2)
        return self

    def __exit__(self, kind: Optional[Type[BaseException]], error: Optional[BaseException],
                 trace: Optional[TracebackType]) -> bool:
        source = ctypes.create_string_buffer(_loading.TEXT_ROOM)
        status = self._close(source)
        if status < 0 and kind is None:
            raise AcquisitionError(status, _loading.text(source), self._closed_read)
        return False

    def _close(self, source=None):
        read = self.samples_read
        status = 0
        if self._closer.detach() is not None:
            status = self._library.close(self._handle, source,
                                         _loading.TEXT_ROOM if source is not None else 0)
        self._closed_read = read
        return status

    def __iter__(self) -> Iterator[_samples.Voltages]:
        if not self._started or self._closed_read is not None:
            raise RuntimeError("iterate an Acquisition inside its with block")
        return self._pieces()

    def _pieces(self):
        scans, finished = ctypes.c_int32(), ctypes.c_int32()
        source = ctypes.create_string_buffer(_loading.TEXT_ROOM)
        while not finished.value:
            status = self._library.read(self._handle, _READ_WAIT, self._piece.data,
                                        self._piece.capacity, ctypes.byref(scans),
                                        ctypes.byref(finished), source, _loading.TEXT_ROOM)
            if scans.value:
                yield self._piece.rows(scans.value)
            if status == CANCELLED:
                return
            if status < 0:
                raise AcquisitionError(status, _loading.text(source), self.samples_read)
            _acquisition.warn(status, _loading.text(source), stacklevel=2)
