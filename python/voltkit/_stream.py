"""Long acquisitions piece by piece, finite or without end: Wavegrab's
start, read and close, with short waits, so that every piece is handed out
as it arrives and Ctrl-C reaches the caller between them."""
import ctypes
import warnings
import weakref
from types import TracebackType
from typing import Iterator, Optional, Tuple, Type, Union

from . import _acquisition, _arguments, _loading, _samples, _settings
from ._codes import CANCELLED, SAMPLES_LOST
from ._errors import AcquisitionError, AcquisitionWarning, SamplesLostError, SamplesLostWarning

# The longest a read waits for its piece, in seconds; a Ctrl-C waits at most
# this long before it is handled.
_READ_WAIT = 0.1
# The frames between the code that issues a read's warning and the caller's:
# _settle, _read, then read_into or the iteration.
_CALLERS_LEVEL = 4


class Acquisition:
    """An acquisition handed out piece by piece, for long runs: finite, or
    without end when no count is given (or `continuous=True`):

        with voltkit.Acquisition(1000.0, 60000, channels="Dev1/ai0:1") as run:
            for piece in run:          # (scans, channels) as they arrive
                store(piece)
        with voltkit.Acquisition(1000.0, duration=3600.0) as run:
            for piece in run:          # an hour of them, or until run.cancel()
                store(piece)

    The arguments are acquire()'s, settings of the library's set on the
    handle at once (refused as there, before any driver call). A finite
    run's `timeout` is taken but bounds nothing here: the loop decides how
    long it waits; a run without end's bounds each wait for data (None: the
    library's 10 s), after which the device counts as stalled. A run without
    end lasts until cancel(), the block's end, its `duration` in seconds (in
    the task's time) or an error; `on_overrun` "stop" (the library's
    default) ends it at an overrun with a SamplesLostError, "continue" goes
    on past the gap with a SamplesLostWarning. `piece_scans` is the most
    scans a piece holds (default: a tenth of a second of them). Entering the
    block starts the run (an AcquisitionError when the task cannot be
    started); each piece is a (scans, channels) numpy array, or a list of
    one array('d') per scan without numpy; read_into() fills the caller's
    own buffer instead. The iteration ends when every sample has been
    handed out, the duration is over or the run was cancelled; a driver
    error ends it with AcquisitionError, a warning is issued as an
    AcquisitionWarning, once the piece it came with has been handed out.
    setting(name) reads any setting, read-only ones included.
    `samples_read`, `samples_lost` and `cancel()` may be used from any
    thread. Leaving the block stops and clears the task on every path
    (Ctrl-C included); an Acquisition dropped inside its block, or never
    entered, has its task stopped and cleared and its handle closed when it
    is collected, or at the latest when the interpreter exits."""

    def __init__(self, rate: float, count: Optional[int] = None, channels: str = "Dev1/ai0",
                 min_volts: float = -5.0, max_volts: float = 5.0,
                 piece_scans: Optional[int] = None, continuous: Optional[bool] = None,
                 **settings: Union[float, str]) -> None:
        settings = _without_end(count, continuous, settings)
        asked = _settings.requested(rate, count, channels, min_volts, max_volts, settings)
        self._library = _loading.wavegrab()
        self._started = False
        # (samples per channel read, lost) when the handle was closed.
        self._closed_counts = None
        # What the last read ended with beyond its samples, for the caller
        # once they have been handed out: an exception or a warning.
        self._outcome = None
        self._finished = ctypes.c_int32()
        self._scans = ctypes.c_int32()
        self._source = ctypes.create_string_buffer(_loading.TEXT_ROOM)
        # The samples per channel lost by the gaps already told of.
        self._lost_told = 0
        handle = _acquisition.new_handle(self._library)
        self._handle = handle
        # Closes the handle exactly once: on leaving the block, or else when
        # this object is collected or, at the latest, at interpreter exit
        # (before the modules are torn down, never later), so a run abandoned
        # inside its block does not keep its channels reserved.
        self._closer = weakref.finalize(self, self._library.close, handle.value, None, 0)
        try:
            self._names, count = _acquisition.configured(self._library, handle, asked,
                                                         without_end=True)
            if piece_scans is None:
                rate = _settings.number(self._library, handle, "rate")
                piece_scans = min(max(1, int(rate / 10)),
                                  count or _acquisition.LARGEST_COUNT // len(self._names))
            piece_scans = _arguments.integer("piece_scans", piece_scans, 1,
                                             _acquisition.LARGEST_COUNT // len(self._names))
        except BaseException:
            self._closer()
            raise
        self._piece = _samples.Piece(len(self._names), min(piece_scans, count or piece_scans))

    @property
    def channels(self) -> Tuple[str, ...]:
        """The physical channel names, in the order of each scan's values."""
        return self._names

    def setting(self, name: str) -> Union[float, str]:
        """The setting `name` as the library has it for this acquisition: a
        float for a number, a str for a text (voltkit.settings() lists
        them); SettingError when the library refuses (-900014 for a name it
        has no setting of, -900011 while a read runs in another thread)."""
        if self._closed_counts is not None:
            raise RuntimeError("read an Acquisition's settings before its block is left")
        return _settings.value(self._library, self._handle, name)

    @property
    def samples_read(self) -> int:
        """The samples per channel the run has so far, exactly however long
        it runs."""
        return self._count("samples_read", 0)

    @property
    def samples_lost(self) -> int:
        """The samples per channel the driver overwrote before they were
        read, over every gap of the run."""
        return self._count("samples_lost", 1)

    def _count(self, name, closed):
        if self._closed_counts is not None:
            return self._closed_counts[closed]
        return int(_settings.number(self._library, self._handle, name))

    def cancel(self) -> None:
        """Ends the run within about 0.2 s; the iteration then stops."""
        if self._started and self._closed_counts is None:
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
            raise AcquisitionError(status, _loading.text(source), self._closed_counts[0])
        return False

    def _close(self, source=None):
        counts = self.samples_read, self.samples_lost
        status = 0
        if self._closer.detach() is not None:
            status = self._library.close(self._handle, source,
                                         _loading.TEXT_ROOM if source is not None else 0)
        self._closed_counts = counts
        return status

    def _check_running(self, what):
        if not self._started or self._closed_counts is not None:
            raise RuntimeError(f"{what} an Acquisition inside its with block")

    def __iter__(self) -> Iterator[_samples.Voltages]:
        self._check_running("iterate")
        return self._pieces()

    def _pieces(self):
        while True:
            scans = self._read(self._piece.data, self._piece.capacity)
            if not scans:
                return
            yield self._piece.rows(scans)

    def read_into(self, buffer: object) -> int:
        """Reads the next scans into `buffer`, the caller's own (an
        array('d'), a float64 numpy array: any writable, contiguous buffer
        of doubles), interleaved by scan (scan s, channel c at s * channels +
        c; a (scans, channels) numpy array fills its first rows), as many
        as it holds or as arrive within about 0.1 s, and returns how many
        scans it read: at least one, 0 once the run has ended (the elements
        past them keep their contents). Nothing is allocated for the
        samples, so a loop of them keeps its memory flat however long it
        runs. It ends as the iteration does and raises what the iteration
        raises; a piece's warning comes at the next call. TypeError for
        another kind of buffer, ValueError for one that holds less than a
        scan."""
        self._check_running("read_into")
        target, capacity = _samples.callers_room(buffer, len(self._names),
                                                 _acquisition.LARGEST_COUNT)
        return self._read(target, capacity)

    def _read(self, data, capacity):
        """The scans of the next piece that has any, into `data`; 0 once the
        run has ended. What the piece before ended with comes first."""
        self._settle()
        while not self._finished.value:
            status = self._library.read(self._handle, _READ_WAIT, data, capacity,
                                        ctypes.byref(self._scans),
                                        ctypes.byref(self._finished), self._source,
                                        _loading.TEXT_ROOM)
            self._outcome = self._judged(status)
            if self._scans.value:
                return self._scans.value
            self._settle()
        return 0

    def _judged(self, status):
        """What a read's status means for the caller: None, or the exception
        or warning to hand over once its samples are out."""
        if status == 0 or status == CANCELLED:
            return None
        source = _loading.text(self._source)
        if status == SAMPLES_LOST:
            self._lost_told = self.samples_lost
            lost, after, seconds = (self.setting(name) for name in (
                "last_gap_lost", "last_gap_sample", "last_gap_seconds"))
            return SamplesLostWarning(status, source, int(lost), int(after), seconds)
        if status > 0:
            return AcquisitionWarning(status, source)
        lost = self.samples_lost - self._lost_told
        if lost:
            return SamplesLostError(status, source, self.samples_read, lost)
        return AcquisitionError(status, source, self.samples_read)

    def _settle(self):
        outcome, self._outcome = self._outcome, None
        if isinstance(outcome, Warning):
            warnings.warn(outcome, stacklevel=_CALLERS_LEVEL)
        elif outcome is not None:
            raise outcome


def _without_end(count, continuous, settings):
    """The settings of a run without end (samples 0) when no count is given
    or `continuous` is True; TypeError for a count as well."""
    if continuous is not None and not isinstance(continuous, bool):
        raise TypeError(f"continuous must be a bool, not {type(continuous).__name__}")
    counted = count is not None or "samples" in settings
    if continuous and counted:
        raise TypeError("continuous=True is a run without end: give it no count (or samples)")
    if continuous or (continuous is None and not counted):
        return dict(settings, samples=0)
    return settings
