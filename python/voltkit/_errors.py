"""The package's own exceptions, one tree under VoltKitError, and its
warning."""


class VoltKitError(Exception):
    """A library of the kit could not be had or reported a failure."""


class LibraryLoadError(VoltKitError, OSError):
    """A library of the kit could not be found or loaded; the text names every
    place tried and what to do. An OSError too, as a failed load is one."""


class DriverError(VoltKitError):
    """A call failed: `status` is the error (below 0: the driver's own code,
    or the kit's from -900001 on), `source` names the operation that reported
    it and carries the driver's description ("operation: driver text")."""

    def __init__(self, status: int, source: str) -> None:
        super().__init__(f"error {status}: {source}")
        self.status = status
        self.source = source


class AcquisitionError(DriverError):
    """The acquisition failed. Besides `status` and `source`: `samples_read`,
    the samples per channel that arrived, and `samples`, the array acquire()
    would have handed back with them in place and NaN for the rest (None for
    an Acquisition, which handed its pieces out as they came)."""

    def __init__(self, status: int, source: str, samples_read: int = 0,
                 samples: object = None) -> None:
        super().__init__(status, source)
        self.args = (f"acquisition error {status}: {source}",)
        self.samples_read = samples_read
        self.samples = samples


class PointReadError(VoltKitError):
    """No reading was taken: `status` is the D2K-DASK result of the step that
    failed, `step` that function's name ("D2K_Register_Card",
    "D2K_AI_CH_Config", "D2K_AI_VReadChannel")."""

    def __init__(self, card: int, channel: int, status: int, step: str) -> None:
        super().__init__(f"no reading from card {card}, channel {channel}: {step} "
                         f"returned {status}")
        self.card = card
        self.channel = channel
        self.status = status
        self.step = step


class AcquisitionWarning(UserWarning):
    """The acquisition ended with a warning (`status` above 0); its samples
    were handed back."""

    def __init__(self, status: int, source: str) -> None:
        super().__init__(f"acquisition warning {status}: {source}")
        self.status = status
        self.source = source
