#!/usr/bin/env python3
"""voltkit acquire against Wavegrab's settings table: every setting the
library lists (WavegrabListSettings, through voltkit_setting_map) is reached
by the one option whose row names it, with its type, or is read-only, or is
one of the few the tool keeps to itself; and each option that reaches a
setting refuses its bad values with one line naming the value and the usage
hint, status 2, and not one driver call. A new setting that can be set and
has no row, or an option that reaches one and has no bad values below,
fails the test.

  voltkit_settings.py --bin DIR [--wine RUNNER]
"""

import subprocess
import sys
import tempfile
from pathlib import Path

from kit_support import environment_without_standin_settings, report
from transcript import Case, Program, Target, run_case
from voltkit_support import VOLTKIT, tool_arguments, usage_fault

SETTING_MAP = Program("voltkit_setting_map", "voltkit_setting_map.exe")

# The library's settings that no option reaches, and why.
TOOLS_OWN = {
    # The tool counts --timeout itself over the pieces it reads; the
    # library's bounds the one-call form only.
    "timeout",
}

REQUIRED = {"--channels": "Dev1/ai0:1", "--rate": "1000", "--samples": "5000"}
CHANNEL_LIST = "is not a channel list such as Dev1/ai0, Dev1/ai0:3 or \"Dev1/ai0, Dev1/ai2\""
RATE = "is not a number of samples per second above 0"
SAMPLES = "is not a whole number from 1 to 2147483647"
RANGE = "is not MIN,MAX in volts with MIN below MAX"
TERMINAL = "is not one of default, rse, nrse, diff, pseudodiff"
DURATION = "is not a time above 0 such as 90, 90s, 15m or 2.5h, nor none"
ON_OVERRUN = "is not one of stop, continue"

# Per option that reaches a setting, values it refuses and what it says of them.
BAD_VALUES = {
    "--channels": [("Dev1/aiX", CHANNEL_LIST), ("", CHANNEL_LIST),
                   ("Dev1/ai0:65536", CHANNEL_LIST), ("Dev1/ai0,", CHANNEL_LIST)],
    "--rate": [("0", RATE), ("-5", RATE), ("1e999", RATE), ("nan", RATE), ("fast", RATE)],
    "--samples": [("0", SAMPLES), ("2147483648", SAMPLES), ("1.5", SAMPLES), ("-1", SAMPLES)],
    "--range": [("5,-5", RANGE), ("1,1", RANGE), ("-inf,5", RANGE), ("-5", RANGE),
                ("-5,nan", RANGE)],
    "--terminal": [("10106", TERMINAL), ("DIFF", TERMINAL), ("", TERMINAL)],
    "--duration": [("0", DURATION), ("-1s", DURATION), ("5d", DURATION), ("inf", DURATION)],
    "--on-overrun": [("restart", ON_OVERRUN), ("STOP", ON_OVERRUN), ("", ON_OVERRUN)],
}


def setting_map(bin_dir: Path, wine):
    """The library's settings {name: (type, access)} and the options'
    {option: [(setting, type)]}, as voltkit_setting_map prints them."""
    program = str(bin_dir / (SETTING_MAP.windows if wine else SETTING_MAP.native))
    run = subprocess.run(([wine] if wine else []) + [program], capture_output=True, timeout=120,
                         env=environment_without_standin_settings(), stdin=subprocess.DEVNULL)
    if run.returncode != 0:
        raise SystemExit(f"{SETTING_MAP.native}: status {run.returncode}: {run.stderr!r}")
    library, options = {}, {}
    for line in run.stdout.decode("ascii").splitlines():
        kind, *fields = line.split("\t")
        if kind == "library":
            name, kind_of_value, _default, access = fields
            library[name] = (kind_of_value, access)
        else:
            option, setting, kind_of_value = fields
            options.setdefault(option, []).append((setting, kind_of_value))
    return library, options


def map_faults(library, options):
    """What the rows and the library's list say differently."""
    faults = []
    reached = {}
    for option, settings in options.items():
        for setting, kind in settings:
            if setting in reached:
                faults.append(f"{setting} is reached by {reached[setting]} and {option}")
            reached[setting] = option
            if setting not in library:
                faults.append(f"{option} reaches {setting}, which the library does not list")
            elif library[setting] != (kind, "rw"):
                faults.append(f"{option} sets {setting} as a {kind}; the library lists it as "
                              f"{library[setting]}")
    for setting, (_kind, access) in library.items():
        if access == "rw" and setting not in reached and setting not in TOOLS_OWN:
            faults.append(f"no option reaches the setting {setting}")
        if setting in TOOLS_OWN and (setting in reached or access != "rw"):
            faults.append(f"{setting} is the tool's own, yet reached or not settable")
    if set(options) != set(BAD_VALUES):
        faults.append(f"bad values for {sorted(BAD_VALUES)}, options reaching settings "
                      f"{sorted(options)}")
    return faults


def refusal_cases():
    """One run per bad value: the required options, that one given badly."""
    for option, values in BAD_VALUES.items():
        for number, (value, fault) in enumerate(values):
            given = dict(REQUIRED, **{option: value})
            args = ["acquire"] + [part for pair in given.items() for part in pair]
            yield Case(f"{option[2:]}_{number}", b"", "", trace=[], args=args, status=2,
                       stderr=[usage_fault(f"{option} '{value}' {fault}", "acquire")])


def main() -> int:
    args = tool_arguments()
    library, options = setting_map(args.bin, args.wine)
    faults = map_faults(library, options)
    target = Target(VOLTKIT, args.bin, args.wine)
    for case in refusal_cases():
        with tempfile.TemporaryDirectory(prefix=f"voltkit-settings-{case.name}-") as work:
            faults += [f"{case.name}: {fault}" for fault in run_case(case, target, Path(work))]
    return report(faults, f"the {len(library)} settings of the library and the options of "
                          "acquire agree, and each bad value is refused")


if __name__ == "__main__":
    sys.exit(main())
