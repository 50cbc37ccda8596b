#!/usr/bin/env python3
"""voltkit watch against the stand-in, natively or under wine (--wine):

- lines: on a pipe, in virtual time, the header and one CSV line per second
  of the sample clock, each line's counts and figures against the
  documented waveform (kit_support's model), with and without samples lost
  to an overflow, which the run goes on past; the lines are counted, the
  seconds are the device's;
- bounded: a run of 10^8 samples keeps its memory as small as one of 10^6
  (natively also under an address-space limit), each ended by the device
  unplugged at that sample: status 1 with the driver's text, and a line for
  every whole second before it;
- signals (natively): on a file in real time, SIGTERM and SIGHUP end the
  run as Ctrl-C does, with 143 and 129, its lines whole;
- ctrl_c: on a terminal (a tmux pane, natively or in wine's own console)
  the view is one block redrawn in place with growing counts, and Ctrl-C
  ends the run with status 130, its task stopped and cleared once.

  voltkit_watch.py --bin DIR [--wine RUNNER] --scenario NAME
"""

import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from typing import NamedTuple, Sequence, Tuple

from kit_support import (environment_without_standin_settings, read_trace_file, report,
                         simulated_sample)
from voltkit_support import path_for_tool, tool_arguments, tool_argv
from wine_console import Failure, Pane

# Wide margins: the machine may be busy, and wine starts slowly.
START_SECONDS = 90.0
STOP_SECONDS = 10.0
POLL_SECONDS = 0.05


class LinesCase(NamedTuple):
    name: str
    channels: Sequence[int]  # of Dev1
    rate: float
    volts: Tuple[float, float]
    seconds: int  # lines to read after the header
    env: dict
    lost: Tuple[int, int] = (0, 0)  # the first sample lost, and how many


LINES_CASES = [
    LinesCase("two channels", [0, 1], 1000.0, (-10.0, 10.0), 5, {}),
    # ai0's wave of 1 V clipped at the range's ends.
    LinesCase("a narrow range", [2, 0], 250.0, (-1.0, 1.0), 4, {}),
    # The overwritten samples end the first run at 2500; the restarted one
    # begins with sample 3200, the clock counting the 700 lost.
    LinesCase("samples lost", [0], 1000.0, (-10.0, 10.0), 6,
              {"NISIM_OVERFLOW_AFTER": "2500:700"}, (2500, 700)),
]


def line_faults(case: LinesCase, number: int, line: str) -> list:
    """Line `number` (from 1): the second [number - 1, number) of the clock."""
    end = round(number * case.rate)
    start = round((number - 1) * case.rate)
    first_lost, lost = case.lost
    read = [i for i in range(end) if not first_lost <= i < first_lost + lost]
    fields = line.split(",")
    volts = max(-case.volts[0], case.volts[1])
    range_used = min(r for r in (0.2, 1.0, 5.0, 10.0) if r >= volts)
    want_counts = [number, len(read), end - len(read)]
    faults = []
    if len(fields) != 3 + 4 * len(case.channels):
        return [f"line {number} has {len(fields)} fields: {line!r}"]
    if [float(fields[0]), int(fields[1]), int(fields[2])] != want_counts:
        faults.append(f"line {number}: counts {fields[:3]}, expected {want_counts}")
    for at, channel in enumerate(case.channels):
        values = [simulated_sample(channel, i, case.rate, range_used)
                  for i in read if i >= start]
        last, low, high, mean = fields[3 + 4 * at: 7 + 4 * at]
        name = f"line {number}, Dev1/ai{channel}"
        if float(last) != simulated_sample(channel, read[-1], case.rate, range_used):
            faults.append(f"{name}: last {last}")
        if not values:
            if (low, high, mean) != ("", "", ""):
                faults.append(f"{name}: figures of no value: {low}, {high}, {mean}")
            continue
        if float(low) != min(values) or float(high) != max(values):
            faults.append(f"{name}: min {low}, max {high}, expected {min(values)}, {max(values)}")
        if abs(float(mean) - sum(values) / len(values)) > 1e-12:
            faults.append(f"{name}: mean {mean}, expected {sum(values) / len(values)}")
    return faults


def check_lines(bin_dir: Path, wine, folder: Path) -> list:
    faults = []
    for case in LINES_CASES:
        names = [f"Dev1/ai{c}" for c in case.channels]
        env = environment_without_standin_settings()
        env.update(case.env, NISIM_VIRTUAL_TIME="1")
        errors_path = folder / "stderr.txt"
        command = tool_argv(bin_dir, wine) + [
            "watch", "-c", ", ".join(names), "-r", f"{case.rate:g}",
            f"--range={case.volts[0]:g},{case.volts[1]:g}"]
        # Standard error into a file: a wineserver the run starts would
        # hold a pipe open.
        with errors_path.open("wb") as errors:
            run = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=errors, env=env)
        try:
            lines = [run.stdout.readline().decode() for _ in range(1 + case.seconds)]
        finally:
            run.stdout.close()  # the run ends at its next line
            try:
                run.wait(timeout=STOP_SECONDS)
            except subprocess.TimeoutExpired:
                run.kill()
                run.wait()
                faults.append(f"{case.name}: no end within {STOP_SECONDS:g} s of the pipe's close")
        ending = "\r\n" if wine else "\n"
        header = "elapsed_s,samples,lost," + ",".join(
            f"{name}_{figure}" for name in names for figure in ("last", "min", "max", "mean"))
        if lines[0] != header + ending:
            faults.append(f"{case.name}: header {lines[0]!r}")
        for number, line in enumerate(lines[1:], 1):
            if not line.endswith(ending):
                faults.append(f"{case.name}: line {number} is not whole: {line!r}")
                break
            faults += [f"{case.name}: {fault}" for fault in line_faults(case, number,
                                                                        line[:-len(ending)])]
        errors = errors_path.read_bytes().decode(errors="replace")
        if case.lost[1] and (f"{case.lost[1]} samples per channel lost after sample "
                             f"{case.lost[0]}") not in errors:
            faults.append(f"{case.name}: no warning of the samples lost: {errors!r}")
        print(f"lines, {case.name}: {len(lines) - 1} lines checked")
    return faults


SMALL, BIG = 10**6, 10**8
BOUNDED_RATE = 250000.0  # the stand-in's largest
ADDRESS_SPACE = 32 * 2**20
GROWTH_ALLOWED = 4 * 2**20  # a byte per scan would be 95 MiB


def check_bounded(bin_dir: Path, wine, folder: Path) -> list:
    faults, peaks = [], {}
    for samples in (SMALL, BIG):
        env = environment_without_standin_settings()
        env.update(NISIM_VIRTUAL_TIME="1", NISIM_UNPLUG_AFTER=str(samples))
        lines_path, errors_path = folder / f"{samples}.csv", folder / f"{samples}.txt"
        limit = None if wine else (
            lambda: resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE)))
        with lines_path.open("wb") as lines, errors_path.open("wb") as errors:
            child = subprocess.Popen(
                tool_argv(bin_dir, wine) + ["watch", "-c", "Dev1/ai0", "-r", f"{BOUNDED_RATE:g}"],
                stdin=subprocess.DEVNULL, stdout=lines, stderr=errors, env=env, preexec_fn=limit)
        _, status, usage = os.wait4(child.pid, 0)
        peaks[samples] = usage.ru_maxrss * 1024
        status = os.waitstatus_to_exitcode(status)
        errors = errors_path.read_bytes().decode(errors="replace")
        if status != 1 or "Status Code: -50405" not in errors:
            faults.append(f"{samples}: status {status}, standard error {errors[:300]!r}")
        rows = lines_path.read_bytes().decode().splitlines()
        seconds = int(samples // BOUNDED_RATE)
        if len(rows) != 1 + seconds or not rows[-1].startswith(f"{seconds},{samples},0,"):
            faults.append(f"{samples}: {len(rows)} lines, the last {rows[-1:]}")
        lines_path.unlink()
    print(f"bounded: peak memory {peaks[SMALL] >> 10} KiB for {SMALL} samples, "
          f"{peaks[BIG] >> 10} KiB for {BIG}")
    if peaks[BIG] > peaks[SMALL] + GROWTH_ALLOWED:
        faults.append(f"memory grew with the run: {peaks[SMALL]} bytes for {SMALL} samples, "
                      f"{peaks[BIG]} for {BIG}")
    return faults


def check_signals(bin_dir: Path, wine, folder: Path) -> list:
    faults = []
    for stop, status in ((signal.SIGTERM, 143), (signal.SIGHUP, 129)):
        lines_path = folder / f"{stop.name}.csv"
        env = environment_without_standin_settings()
        with lines_path.open("wb") as lines:
            run = subprocess.Popen(tool_argv(bin_dir, wine) + ["watch", "-c", "Dev1/ai0",
                                                               "-r", "1000"],
                                   stdin=subprocess.DEVNULL, stdout=lines, env=env)
        deadline = time.monotonic() + START_SECONDS
        while lines_path.read_bytes().count(b"\n") < 3:
            if run.poll() is not None or time.monotonic() > deadline:
                run.kill()
                run.wait()
                return faults + [f"{stop.name}: no two lines before the end or in time"]
            time.sleep(POLL_SECONDS)
        run.send_signal(stop)
        try:
            run.wait(timeout=STOP_SECONDS)
        except subprocess.TimeoutExpired:
            run.kill()
            run.wait()
            faults.append(f"{stop.name}: no end within {STOP_SECONDS:g} s")
        data = lines_path.read_bytes().decode()
        if run.returncode != status or not data.endswith("\n"):
            faults.append(f"{stop.name}: status {run.returncode}, the lines end {data[-40:]!r}")
        print(f"signals: {stop.name} ended the run with {run.returncode} after "
              f"{data.count(chr(10)) - 1} lines")
    return faults


VIEW = re.compile(r"(\d+\.\d) s, (\d+) samples per channel, (\d+) lost; Ctrl-C ends")
CHANNEL_LINE = re.compile(r"^(Dev1/ai[01])((?: +-?\d+\.\d{4}){7})\s*$", re.M)


def check_ctrl_c(bin_dir: Path, wine, folder: Path) -> list:
    trace = folder / "trace.txt"
    env = environment_without_standin_settings()
    env.update(NISIM_TRACE=path_for_tool(trace, wine), TERM=env.get("TERM", "xterm"))
    command = tool_argv(bin_dir, wine) + ["watch", "-c", "Dev1/ai0:1", "-r", "1000"]
    pane = Pane(folder, env, command, folder)
    faults = []
    try:
        # A count is taken once two looks in a row show it: a look may catch
        # the block half redrawn.
        counts, previous = [], None
        deadline = time.monotonic() + START_SECONDS
        while len(counts) < 3:
            if pane.exit_status() is not None or time.monotonic() > deadline:
                raise Failure(f"no three counts before the end or in time:\n{pane.text()}")
            screen = pane.text()
            views = VIEW.findall(screen)
            if len(views) > 1:
                faults.append(f"the view was drawn twice, not redrawn in place:\n{screen}")
                break
            shown = int(views[0][1]) if views and len(CHANNEL_LINE.findall(screen)) == 2 else None
            if shown is not None and shown == previous and shown >= 100 and (
                    not counts or counts[-1] != shown):
                counts.append(shown)
            previous = shown
            time.sleep(POLL_SECONDS)
        pressed = time.monotonic()
        pane.press("C-c")
        while pane.exit_status() is None:
            if time.monotonic() > pressed + STOP_SECONDS:
                raise Failure(f"no end within {STOP_SECONDS:g} s of Ctrl-C:\n{pane.text()}")
            time.sleep(POLL_SECONDS)
        status = pane.exit_status()
        screen = pane.text()
    finally:
        pane.close()
    if counts != sorted(counts):
        faults.append(f"the counts did not grow: {counts}")
    if status != 130:
        faults.append(f"exit status {status}, expected 130")
    if len(VIEW.findall(screen)) != 1:
        faults.append(f"not one view at the end:\n{screen}")
    calls = [call.function for call in read_trace_file(trace) if call is not None]
    if calls[-2:] != ["DAQmxStopTask", "DAQmxClearTask"] or calls.count("DAQmxClearTask") != 1:
        faults.append(f"the task was not stopped and cleared once, last: {calls[-4:]}")
    print(f"ctrl_c: the view showed {counts}; ended {status}")
    return faults


SCENARIOS = {"lines": check_lines, "bounded": check_bounded, "signals": check_signals,
             "ctrl_c": check_ctrl_c}


def main() -> int:
    args = tool_arguments(scenario=SCENARIOS)
    with tempfile.TemporaryDirectory(prefix="voltkit-watch-") as folder:
        try:
            faults = SCENARIOS[args.scenario](args.bin.resolve(), args.wine, Path(folder))
        except Failure as failure:
            faults = [str(failure)]
    return report([f"{args.scenario}: {fault}" for fault in faults],
                  f"{args.scenario}: as documented")


if __name__ == "__main__":
    sys.exit(main())
