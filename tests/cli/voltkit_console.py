#!/usr/bin/env python3
"""voltkit acquire on a terminal, in a tmux pane (natively, or in wine's own
console with --wine), against the stand-in in real time:

- progress: the line is redrawn in place while the run goes on (several
  counts seen, never two lines at once), cleared at the end; with standard
  error redirected to a file there is none, nor with the rows on the
  terminal;
- ctrl_c: Ctrl-C stops the run soon, the rows read so far stay written, the
  picture shows them, the task is cleared and the status is 130; the same
  for a run without end (no picture), its progress counting on without a
  total and its summary the last line;
- full_pipe: Ctrl-C while the CSV waits in a write to a full pipe, whose
  reader stays without reading or leaves with the Ctrl-C: the run still
  ends soon with 130, saying how many rows were not written (natively the
  picture is drawn too);
- signals (natively): SIGTERM and SIGHUP end the run as Ctrl-C does, with
  143 and 129;
- console_events (on Windows): a console's close, a logoff and a shutdown
  event end it so too, with 143;
  both also for a run without end, whose rows through the writer's queue
  all stay written, its summary the last line.

  voltkit_console.py --bin DIR [--wine RUNNER] --scenario NAME
"""

import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from kit_support import environment_without_standin_settings, read_trace_file, report
from voltkit_support import csv_faults, path_for_tool, rows_of, tool_arguments, tool_argv
from wine_console import Failure, Pane

PROGRESS = re.compile(r"(\d+) of (\d+) samples \((\d+)%\), (\d+\.\d) s of (\d+\.\d) s")
ENDLESS_PROGRESS = re.compile(r"(\d+) samples, (\d+\.\d) s")
POLL_SECONDS = 0.05
# Wide margins: the machine may be busy, and wine starts slowly.
START_SECONDS = 90.0
STOP_SECONDS = 10.0


class Tool:
    """How the pane starts voltkit and names files for it."""

    def __init__(self, bin_dir: Path, wine):
        self.wine = wine
        self.bin_dir = bin_dir
        self.argv = tool_argv(bin_dir, wine)

    def path(self, path: Path) -> str:
        return path_for_tool(path, self.wine)


def environment(trace: str) -> dict:
    env = environment_without_standin_settings()
    env.update(NISIM_TRACE=trace, TERM=env.get("TERM", "xterm"))
    return env


def wait_until(pane: Pane, what: str, condition, seconds: float) -> None:
    deadline = time.monotonic() + seconds
    while not condition():
        if pane.exit_status() is not None and not condition():
            raise Failure(f"the program ended before {what}; the screen shows:\n{pane.text()}")
        if time.monotonic() > deadline:
            raise Failure(f"no {what} within {seconds:g} s; the screen shows:\n{pane.text()}")
        time.sleep(POLL_SECONDS)


def progress_lines(screen: str):
    return [line for line in screen.splitlines() if PROGRESS.search(line)]


def check_progress(tool: Tool, folder: Path) -> list:
    samples = 2500
    csv = folder / "run.csv"
    command = tool.argv + ["acquire", "-c", "Dev1/ai0", "-r", "1000", "-n", str(samples),
                           "-o", tool.path(csv)]
    pane = Pane(folder, environment(tool.path(folder / "trace.txt")), command, folder)
    faults = []
    try:
        # A count is taken once two looks in a row show it: a look may catch
        # the line half redrawn (wine's console writes it piece by piece).
        counts, previous = [], None
        deadline = time.monotonic() + START_SECONDS
        while pane.exit_status() is None:
            if time.monotonic() > deadline:
                raise Failure(f"the run did not end within {START_SECONDS:g} s:\n{pane.text()}")
            lines = progress_lines(pane.text())
            if len(lines) > 1:
                faults.append(f"two progress lines at once:\n{pane.text()}")
                break
            shown = int(PROGRESS.search(lines[0]).group(1)) if lines else None
            if shown is not None and shown == previous and (not counts or counts[-1] != shown):
                counts.append(shown)
            previous = shown
            time.sleep(POLL_SECONDS)
        if len(counts) < 2 or counts != sorted(counts):
            faults.append(f"the line was not redrawn with growing counts: {counts}")
        if pane.exit_status() != 0:
            faults.append(f"exit status {pane.exit_status()}, expected 0")
        if progress_lines(pane.text()):
            faults.append(f"the progress line stayed after the end:\n{pane.text()}")
        faults += csv_faults(csv.read_bytes(), tool.wine is not None, ["Dev1/ai0"], 1000.0,
                             samples)
        print(f"progress: the line showed {len(counts)} counts, from {counts[:1]} to {counts[-1:]}")
    finally:
        pane.close()

    # No progress at all: with standard error redirected, and with the rows
    # on the terminal, where it would be drawn over them.
    errors = folder / "stderr.txt"
    quiet = {
        "redirected": (" ".join(shlex.quote(arg) for arg in command) + " 2>"
                       + shlex.quote(str(errors))),
        "rows on the terminal": " ".join(shlex.quote(arg) for arg in command[:-2]),
    }
    for case, line in quiet.items():
        pane = Pane(folder, environment(tool.path(folder / "trace2.txt")), ["sh", "-c", line],
                    folder)
        try:
            drawn = None
            deadline = time.monotonic() + START_SECONDS
            while pane.exit_status() is None and drawn is None:
                if time.monotonic() > deadline:
                    raise Failure(f"{case}: no end within {START_SECONDS:g} s:\n{pane.text()}")
                drawn = next(iter(progress_lines(pane.text())), None)
                time.sleep(POLL_SECONDS)
            if drawn is not None:
                faults.append(f"{case}: a progress line was drawn: {drawn!r}")
            elif pane.exit_status() != 0:
                faults.append(f"{case}: exit status {pane.exit_status()}, expected 0")
        finally:
            pane.close()
    if errors.read_bytes():
        faults.append(f"redirected standard error holds {errors.read_bytes()[:200]!r}")
    return faults


def check_ctrl_c(tool: Tool, folder: Path) -> list:
    return ctrl_c_run(tool, folder) + ctrl_c_run(tool, folder / "continuous", continuous=True)


def ctrl_c_run(tool: Tool, folder: Path, continuous=False) -> list:
    folder.mkdir(exist_ok=True)
    samples = 100000
    channels = ["Dev1/ai0", "Dev1/ai1", "Dev1/ai2", "Dev1/ai3"]
    csv, svg, trace = folder / "run.csv", folder / "run.svg", folder / "trace.txt"
    length = ["--continuous"] if continuous else ["-n", str(samples), "--plot", tool.path(svg)]
    command = tool.argv + ["acquire", "-c", "Dev1/ai0:3", "-r", "1000", "-o",
                           tool.path(csv)] + length
    pane = Pane(folder, environment(tool.path(trace)), command, folder)
    faults = []
    try:
        def far_enough():
            if continuous:
                counts = ENDLESS_PROGRESS.findall(pane.text())
                return bool(counts) and int(counts[-1][0]) >= 300
            lines = progress_lines(pane.text())
            return bool(lines) and int(PROGRESS.search(lines[-1]).group(1)) >= 300
        wait_until(pane, "300 samples on the progress line", far_enough, START_SECONDS)
        pressed = time.monotonic()
        pane.press("C-c")
        wait_until(pane, "the program's end after Ctrl-C", lambda: pane.exit_status() is not None,
                   STOP_SECONDS)
        took = time.monotonic() - pressed
        status = pane.exit_status()
        screen = pane.text()
    finally:
        pane.close()
    if status != 130:
        faults.append(f"exit status {status}, expected 130")
    message = re.search(r"voltkit: interrupted; (\d+) samples kept\s+voltkit: \1 samples per "
                        r"channel kept, 0 lost in 0 gaps; largest queue backlog \d+\.\d s of 10 s"
                        if continuous else
                        rf"voltkit: interrupted; (\d+) of {samples} samples kept", screen)
    if message is None:
        return faults + [f"no line of the samples kept; the screen shows:\n{screen}"]
    kept = int(message.group(1))
    if progress_lines(screen) or (continuous and ENDLESS_PROGRESS.search(screen)):
        faults.append(f"the progress line stayed after the stop:\n{screen}")
    data = csv.read_bytes()
    if rows_of(data) != kept:
        faults.append(f"{rows_of(data)} rows in the CSV, the message says {kept}")
    faults += csv_faults(data, tool.wine is not None, channels, 1000.0, kept)
    if not continuous and (f"stopped after {kept} of {samples} samples"
                           not in svg.read_text(encoding="utf-8")):
        faults.append("the picture does not say where the run stopped")
    calls = [call.function for call in read_trace_file(trace) if call is not None]
    if calls[-2:] != ["DAQmxStopTask", "DAQmxClearTask"] or calls.count("DAQmxClearTask") != 1:
        faults.append(f"the task was not stopped and cleared once, last: {calls[-4:]}")
    print(f"ctrl_c{' without end' if continuous else ''}: {kept} samples kept; the program ended "
          f"{took:.2f} s after Ctrl-C")
    return faults


def cleared_once(trace: Path) -> list:
    calls = [call.function for call in read_trace_file(trace) if call is not None]
    if calls[-2:] != ["DAQmxStopTask", "DAQmxClearTask"] or calls.count("DAQmxClearTask") != 1:
        return [f"the task was not stopped and cleared once, last: {calls[-4:]}"]
    return []


def check_full_pipe(tool: Tool, folder: Path) -> list:
    samples = 100000
    faults = []
    for how in ("stays", "leaves"):
        run = folder / how
        run.mkdir()
        svg, trace = run / "run.svg", run / "trace.txt"
        command = [sys.executable, str(Path(__file__).with_name("pipe_writer_wrapper.py")), how,
                   str(run)] + tool.argv + ["acquire", "-c", "Dev1/ai0:3", "-r", "1000", "-n",
                                            str(samples), "--plot", tool.path(svg)]
        pane = Pane(run, environment(tool.path(trace)), command, run)
        try:
            wait_until(pane, "a full pipe", (run / "full").exists, START_SECONDS)
            pane.press("C-c")
            wait_until(pane, "the program's end after Ctrl-C", (run / "status").exists,
                       STOP_SECONDS)
        finally:
            pane.close()
        status = int((run / "status").read_text())
        errors = (run / "stderr.txt").read_text(errors="replace")
        line = re.search(rf"voltkit: interrupted; (\d+) of {samples} samples read, "
                         r"the last (\d+) rows not written\r?\n", errors)
        if status != 130:
            faults.append(f"{how}: exit status {status}, expected 130")
        if line is None or int(line.group(2)) == 0:
            faults.append(f"{how}: no line of the rows not written: {errors!r}")
            continue
        if tool.wine is None:
            read = int(line.group(1))
            if f"stopped after {read} of {samples} samples" not in svg.read_text():
                faults.append(f"{how}: the picture does not say where the run stopped")
            faults += [f"{how}: {fault}" for fault in cleared_once(trace)]
        print(f"full_pipe, reader {how}: {line.group(0).strip()}")
    return faults


def stopped_runs(tool: Tool, folder: Path, stops, continuous=False) -> list:
    """Runs that a stop ends part way: (word, status, what starts the tool,
    how to send the stop to the run). The rows read stay, the
    picture shows them, the task is stopped and cleared; a run without end
    (`continuous`) says its summary last."""
    samples = 100000
    faults = []
    for number, (word, status, before, send) in enumerate(stops):
        csv, svg, trace, stderr = (folder / f"{number}{'c' if continuous else ''}.{name}"
                                   for name in ("csv", "svg", "trace", "stderr"))
        length = ["--continuous"] if continuous else ["-n", str(samples), "--plot", tool.path(svg)]
        command = before + [
            "acquire", "-c", "Dev1/ai0:1", "-r", "1000", "-o", tool.path(csv)] + length
        # Standard error into a file, not a pipe: a wineserver the run starts
        # inherits it and, kept alive by the prefix's other programs, would
        # hold a pipe open long after the run has ended.
        with stderr.open("wb") as errors_file:
            run = subprocess.Popen(command, stdin=subprocess.PIPE, stderr=errors_file,
                                   env=environment(tool.path(trace)))
        deadline = time.monotonic() + START_SECONDS
        while not (csv.exists() and rows_of(csv.read_bytes()) >= 300):
            if run.poll() is not None or time.monotonic() > deadline:
                run.kill()
                run.wait()
                return faults + [f"{word}: no 300 rows before the end or within the time"]
            time.sleep(POLL_SECONDS)
        send(run)
        try:
            run.wait(timeout=STOP_SECONDS)
        except subprocess.TimeoutExpired:
            run.kill()
            run.wait()
            faults.append(f"{word}: no end within {STOP_SECONDS:g} s of the stop")
        run.stdin.close()
        if run.returncode < 0:
            return faults
        errors = stderr.read_bytes().decode(errors="replace")
        if run.returncode != status:
            faults.append(f"{word}: exit status {run.returncode}, expected {status}")
        expected = (rf"voltkit: {word}; (\d+) samples kept\r?\nvoltkit: \1 samples per channel "
                    r"kept, 0 lost in 0 gaps; largest queue backlog \d+\.\d s of 10 s\r?\n"
                    if continuous else rf"voltkit: {word}; (\d+) of {samples} samples kept\r?\n")
        line = re.fullmatch(expected, errors)
        if line is None:
            faults.append(f"{word}: standard error {errors!r}")
            continue
        kept = int(line.group(1))
        faults += [f"{word}: {fault}" for fault in
                   csv_faults(csv.read_bytes(), tool.wine is not None, ["Dev1/ai0", "Dev1/ai1"],
                              1000.0, kept)]
        if not continuous and f"stopped after {kept} of {samples} samples" not in svg.read_text():
            faults.append(f"{word}: the picture does not say where the run stopped")
        faults += [f"{word}: {fault}" for fault in cleared_once(trace)]
        print(f"{word}: {line.group(0).strip()}, status {run.returncode}")
    return faults


def check_signals(tool: Tool, folder: Path) -> list:
    def signalled(stop):
        return lambda run: run.send_signal(stop)
    stops = [("terminated", 143, tool.argv, signalled(signal.SIGTERM)),
             ("hung up", 129, tool.argv, signalled(signal.SIGHUP))]
    return stopped_runs(tool, folder, stops) + stopped_runs(tool, folder, stops, continuous=True)


def check_console_events(tool: Tool, folder: Path) -> list:
    """A console's close, a logoff, a shutdown (CTRL_CLOSE_EVENT 2,
    CTRL_LOGOFF_EVENT 5, CTRL_SHUTDOWN_EVENT 6), each through console_event:
    the tool as its program."""
    def go(run):
        run.stdin.write(b"go\n")
        run.stdin.flush()
    sender = [tool.wine, str(tool.bin_dir / "console_event.exe")]
    stops = [("terminated", 143, sender + [str(event), tool.path(tool.bin_dir / "voltkit.exe")], go)
             for event in (2, 5, 6)]
    return stopped_runs(tool, folder, stops) + stopped_runs(tool, folder, stops, continuous=True)


SCENARIOS = {"progress": check_progress, "ctrl_c": check_ctrl_c, "full_pipe": check_full_pipe,
             "signals": check_signals, "console_events": check_console_events}


def main() -> int:
    args = tool_arguments(scenario=SCENARIOS)
    with tempfile.TemporaryDirectory(prefix="voltkit-console-") as folder:
        try:
            faults = SCENARIOS[args.scenario](Tool(args.bin.resolve(), args.wine), Path(folder))
        except Failure as failure:
            faults = [str(failure)]
    return report([f"{args.scenario}: {fault}" for fault in faults],
                  f"{args.scenario}: as an operator sees it")


if __name__ == "__main__":
    sys.exit(main())
