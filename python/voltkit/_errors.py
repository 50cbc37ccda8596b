"""The package's own exceptions and warning, and the kit's own statuses."""

# Wavegrab's statuses for its own refusals (wavegrab.h, WAVEGRAB_E_*).
CANCELLED = -900005
CAPACITY = -900007
BAD_CHANNELS = -900010


class VoltKitError(Exception):
    """A library of the kit reported a failure."""


class DriverError(VoltKitError):
    """A call failed: `status` is the error (below 0: the driver's own code,
    or the kit's from -900001 on), `source` names the operation that reported
    it and carries the driver's description ("operation: driver text")."""

    def __init__(self, status, source):
        super().__init__(f"error {status}: {source}")
        self.status = status
        self.source = source


class AcquisitionError(DriverError):
    """The acquisition failed. Besides `status` and `source`: `samples_read`,
    the samples per channel that arrived, and `samples`, the array acquire()
    would have handed back with them in place and NaN for the rest (None for
    an Acquisition, which handed its pieces out as they came)."""

    def __init__(self, status, source, samples_read=0, samples=None):
        super().__init__(status, source)
        self.args = (f"acquisition error {status}: {source}",)
        self.samples_read = samples_read
        self.samples = samples


class AcquisitionWarning(UserWarning):
    """The acquisition ended with a warning (`status` above 0); its samples
    were handed back."""

    def __init__(self, status, source):
        super().__init__(f"acquisition warning {status}: {source}")
        self.status = status
        self.source = source
