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


class SamplesLostError(AcquisitionError):
    """A run without end ended at an overrun (its `on_overrun` "stop"): the
    driver overwrote samples before they were read. Besides an
    AcquisitionError's `status` (the driver's overrun code), `source` and
    `samples_read`: `samples_lost`, the samples per channel overwritten, and
    `after_sample`, the samples per channel read before them; every one of
    those was handed out."""

    def __init__(self, status: int, source: str, samples_read: int, samples_lost: int) -> None:
        super().__init__(status, source, samples_read)
        self.samples_lost = samples_lost
        self.after_sample = samples_read


class SettingError(DriverError, ValueError):
    """Wavegrab refused a setting, before any driver call: `status` is the
    kit's (-900014 no setting of that name, -900016 a value the setting does
    not take, -900017 a read-only setting), `source` the library's text
    naming the setting and why, `setting` the keyword as the caller gave it.
    A ValueError too, as the arguments refused before any driver call always
    were."""

    def __init__(self, status: int, source: str, setting: str) -> None:
        super().__init__(status, source)
        self.args = (f"{setting}: error {status}: {source}",)
        self.setting = setting


class SettingTypeError(SettingError, TypeError):
    """A setting given a value of the other type (a text for a number, or the
    reverse): `status` -900015. A TypeError too."""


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
    """The acquisition, or a read of it, gave a warning (`status` above 0);
    its samples were handed back."""

    def __init__(self, status: int, source: str) -> None:
        super().__init__(f"acquisition warning {status}: {source}")
        self.status = status
        self.source = source


class SamplesLostWarning(AcquisitionWarning):
    """A run without end went on past a gap (its `on_overrun` "continue"):
    `samples_lost` samples per channel were overwritten after sample
    `after_sample` (the samples per channel read before them), and the task
    stood still for `seconds` while it was restarted. `status` is 900001
    (WAVEGRAB_W_SAMPLES_LOST), `source` the library's text, "Wavegrab: L
    samples per channel lost after sample S (T s)"."""

    def __init__(self, status: int, source: str, samples_lost: int, after_sample: int,
                 seconds: float) -> None:
        super().__init__(status, source)
        self.samples_lost = samples_lost
        self.after_sample = after_sample
        self.seconds = seconds
