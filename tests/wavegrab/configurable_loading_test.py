#!/usr/bin/env python3
"""The configurable exports with drivers that lack what only they need, and
without a driver: a form whose functions the driver lacks fails with
WAVEGRAB_E_FUNCTION_MISSING and a text naming the function, before any
driver call (an open so refused has ended the run, as the next read
tells); the other forms, VoltBurst and LVDLLStatus work as before; nothing
reaches standard error. And an unload with an acquisition still
open: no driver call from the unload, and nothing left behind for a leak
check.

  configurable_loading_test.py --bin DIR [--wine RUNNER] PROBE LIBRARY
      INCOMPLETE_DRIVER DRIVER WITHOUT_QUERIES WITHOUT_RUN

PROBE (configurable_probe) loads LIBRARY at run time in a fresh folder with
one driver or none (each a file named like the driver): DRIVER (in DIR) has
every function, WITHOUT_QUERIES the eight of the specified programs (and so none of the
continuous tasks'),
WITHOUT_RUN the six VoltBurst calls, INCOMPLETE_DRIVER one.
"""
import os
import shutil
import sys
import tempfile
from typing import NamedTuple, Optional

from kit_support import environment_without_standin_settings, read_trace_file, report

from probe_runs import host_path, probe_argument_parser, run_probe

NOT_FOUND = -900001
INCOMPLETE = -900002
FUNCTION_MISSING = -900009
VOLTBURST_CALLS = ["DAQmxCreateTask", "DAQmxCreateAIVoltageChan", "DAQmxCfgSampClkTiming",
                   "DAQmxReadAnalogF64", "DAQmxClearTask"]


class Expected(NamedTuple):
    status: int                  # LVDLLStatus
    acquired: int                # WavegrabAcquire of 10 samples: its status,
    samples: int                 # the samples it read
    acquire_text: Optional[str]  # and its text (None: the driver's own)
    listed: Optional[int]        # WavegrabListDevices' size query (None: a size)
    list_text: Optional[str]
    written: int                 # VoltBurst's values of 10
    endless: int                 # WavegrabStart of a run without end: its status
    endless_text: Optional[str]  # and its text (None: the driver's own)


class Folder(NamedTuple):
    path: str
    args: object

    def run(self, *arguments, env):
        library = self.args.library if self.args.wine else os.path.join(self.path,
                                                                        self.args.library)
        return run_probe(self.args.wine, os.path.join(self.path, self.args.probe), library,
                         self.path, *arguments, env=env)

    def lacks(self, function):
        driver = host_path(os.path.join(self.path, os.path.basename(self.args.driver)),
                           self.args.wine)
        return f"Wavegrab: acquisition driver {driver} lacks {function}"

    def traced(self, name):
        """A trace file here, and the environment that has the stand-in write it."""
        trace = os.path.join(self.path, name)
        env = dict(environment_without_standin_settings(), NISIM_VIRTUAL_TIME="1",
                   NISIM_TRACE=host_path(trace, self.args.wine))
        return trace, env


def parse_forms(stdout):
    """{form: [status, more fields...]} from the probe's `forms` line."""
    fields = dict(word.split("=", 1) for word in stdout.decode().split())
    return {name: value.split(",") for name, value in fields.items()}


def text_of(hex_text):
    return bytes.fromhex(hex_text).decode("latin-1")


def check_forms(where, folder, expected, faults):
    """Returns the functions the acquisition and the device list called, and
    then VoltBurst's."""
    trace, env = folder.traced("forms.trace")
    forms = folder.run("forms", env=env)
    if forms.returncode != 0 or forms.stderr:
        faults.append(f"{where}: forms exit {forms.returncode}, {forms.stdout!r} {forms.stderr!r}")
        return None
    got = parse_forms(forms.stdout)
    status, samples, text = int(got["acquire"][0]), int(got["acquire"][1]), got["acquire"][2]
    if int(got["status"][0]) != expected.status:
        faults.append(f"{where}: LVDLLStatus {got['status'][0]}, expected {expected.status}")
    if (status, samples) != (expected.acquired, expected.samples) or (
            expected.acquire_text is not None and text_of(text) != expected.acquire_text):
        faults.append(f"{where}: acquire {status}, {samples}, {text_of(text)!r}; expected "
                      f"{expected.acquired}, {expected.samples}, {expected.acquire_text!r}")
    # The piece form's open is refused as the one-call form is, and ends the
    # run: the next read tells the same.
    opened = [int(field) for field in got["opened"]]
    if opened != [expected.acquired, expected.acquired, 1, 1]:
        faults.append(f"{where}: open, read, finished, same text {opened}; expected "
                      f"{[expected.acquired, expected.acquired, 1, 1]}")
    listed, list_text = int(got["devices"][0]), text_of(got["devices"][1])
    if (listed <= 0) if expected.listed is None else (listed != expected.listed):
        faults.append(f"{where}: device list {listed}, expected {expected.listed or 'a size'}")
    if expected.list_text is not None and list_text != expected.list_text:
        faults.append(f"{where}: device list text {list_text!r}, expected {expected.list_text!r}")
    endless, endless_text = int(got["endless"][0]), text_of(got["endless"][1])
    if endless != expected.endless or (expected.endless_text is not None and
                                       endless_text != expected.endless_text):
        faults.append(f"{where}: a run without end started {endless}, {endless_text!r}; "
                      f"expected {expected.endless}, {expected.endless_text!r}")
    forms_calls = [call.function for call in read_trace_file(trace)]

    trace, env = folder.traced("burst.trace")
    burst = folder.run("burst", env=env)
    if burst.stdout.split() != [f"written={expected.written}".encode()]:
        faults.append(f"{where}: VoltBurst {burst.stdout!r}, expected written={expected.written}")
    return forms_calls, [call.function for call in read_trace_file(trace)]


def main():
    ap = probe_argument_parser()
    ap.add_argument("without_queries")
    ap.add_argument("without_run")
    args = ap.parse_args()
    faults = []

    with tempfile.TemporaryDirectory() as scratch:
        def folder_with(name, driver):
            path = os.path.join(scratch, name)
            os.mkdir(path)
            for f in [os.path.join(args.bin, args.probe), os.path.join(args.bin, args.library)]:
                shutil.copy(f, path)
            if driver is not None:
                shutil.copy(driver, path)
            return Folder(path, args)

        full = folder_with("full", os.path.join(args.bin, args.driver))
        calls = check_forms("the full driver", full, Expected(0, 0, 10, "", None, "", 10, 0, ""),
                            faults)
        if calls is not None and calls[1] != VOLTBURST_CALLS:
            faults.append(f"the full driver: VoltBurst called {calls[1]}")

        folder = folder_with("without_queries", args.without_queries)
        check_forms("without the device queries and the continuous tasks' functions", folder,
                    Expected(0, 0, 10, "", FUNCTION_MISSING, folder.lacks("DAQmxGetSysDevNames"),
                             10, FUNCTION_MISSING,
                             folder.lacks("DAQmxGetReadTotalSampPerChanAcquired")), faults)

        folder = folder_with("without_run", args.without_run)
        calls = check_forms("without start and stop", folder,
                            Expected(0, FUNCTION_MISSING, 0, folder.lacks("DAQmxStartTask"),
                                     FUNCTION_MISSING, folder.lacks("DAQmxGetSysDevNames"), 10,
                                     FUNCTION_MISSING, folder.lacks("DAQmxStartTask")),
                            faults)
        # Both refused before any driver call; VoltBurst as ever.
        if calls is not None and calls != ([], VOLTBURST_CALLS):
            faults.append(f"without start and stop: calls {calls}")

        folder = folder_with("incomplete", args.incomplete_driver)
        check_forms("with the incomplete driver", folder,
                    Expected(INCOMPLETE, INCOMPLETE, 0, None, FUNCTION_MISSING,
                             folder.lacks("DAQmxGetSysDevNames"), 0, INCOMPLETE, None), faults)
        check_forms("without a driver", folder_with("none", None),
                    Expected(NOT_FOUND, NOT_FOUND, 0, None, NOT_FOUND, None, 0, NOT_FOUND, None),
                    faults)

        # Unloaded with an acquisition open: the trace ends with its start.
        trace, env = full.traced("unload.trace")
        driver = args.driver if args.wine else os.path.join(full.path, args.driver)
        unloaded = full.run("open-unload", driver, env=env)
        functions = [call.function for call in read_trace_file(trace)]
        if unloaded.returncode != 0 or unloaded.stdout.split() != [b"unloaded=1"]:
            faults.append(f"open-unload: exit {unloaded.returncode}, {unloaded.stdout!r} "
                          f"{unloaded.stderr!r}")
        if functions[-1:] != ["DAQmxStartTask"]:
            faults.append(f"open-unload: the driver saw {functions}")

    return report(faults, "the configurable forms fail only for what the driver lacks")


if __name__ == "__main__":
    sys.exit(main())
