"""The package's own exception, which every failure it reports derives from."""


class VoltKitError(Exception):
    """A library of the kit reported a failure."""
