#!/usr/bin/env python3
"""voltkit acquire's output files as another program sees them:

- file_size_limit: a write beyond the file size limit (SIGXFSZ ignored)
  fails part way; the CSV ends at its last whole row, the tool says how
  many rows it holds and ends with status 1;
- full_disk: the same on a tmpfs of 64 KiB (natively, in a mount namespace
  of its own; skipped with status 77 where none can be made), with the
  picture on it too: the picture that cannot be written is not left;
- stalled_pipe: rows to a pipe whose reader takes none until the tool
  says its queue is full: said once, nothing lost, every row arrives;
- removed: a run without end whose file or folder is removed meanwhile
  ends with status 1, saying so, and claims no row kept;
- existing: a run that fails before any row leaves files of the outputs'
  names as they were, a run that gets rows replaces them; nothing else is
  left in the folder;
- watched: while a run goes on in real time, the CSV's name always holds
  the earlier file or the new one, growing, with its header and whole rows
  whenever the tool is stopped (a read during a write may end with the part
  the system has taken), and the picture's name the earlier picture or the
  whole new one;
- killed: a run killed part way leaves the CSV of whole rows and the
  earlier picture, never an empty or partial one;
- continuous_killed: a run without end killed (SIGKILL), with a split in
  its second file and without one: every line that ends in a line end is
  a whole row, each row in one file, none missing between them; the last
  line may be cut, and is dropped;
- continuous_file_size_limit, continuous_full_disk: a run without end,
  its rows written by a thread of their own, ends at the failed write as
  a finite run does (without a picture, which it does not draw), its line
  counting the rows without a planned count, its summary after it;
- split_file_size_limit: a split run (by time, by size, both past the
  limit) ends each file at the limit instead and goes on in the next, a
  line naming both; each file parses alone, each row in one file, none
  missing between them.

  voltkit_outputs.py --bin DIR [--wine RUNNER] --scenario NAME
"""

import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ElementTree
from functools import partial
from pathlib import Path

from kit_support import environment_without_standin_settings, report
from voltkit_support import csv_faults, path_for_tool, tool_arguments, tool_argv

TWO = ["Dev1/ai0", "Dev1/ai1"]
SAMPLES = 5000
LIMIT = 40 * 1024
TMPFS = "64k"
SKIPPED = 77
OLD_CSV = b"time_s,Dev1/ai7\n0,1.25\n"
OLD_SVG = b'<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg"/>\n'
WRITE_FAILED = re.compile(r"voltkit: cannot write '([^']*)': ([^;\n]+); (\d+)(?: of (\d+))? "
                          r"samples written\r?\n")
SUMMARY = re.compile(r"voltkit: (\d+) samples per channel kept, 0 lost in 0 gaps; largest queue "
                     r"backlog \d+\.\d s of 10 s\r?\n$")


def acquire(tool, folder: Path, wine, samples=SAMPLES, plot=True, continuous=False):
    length = ["--continuous"] if continuous else ["-n", str(samples)]
    argv = tool + ["acquire", "-c", "Dev1/ai0:1", "-r", "1000"] + length + [
        "-o", path_for_tool(folder / "run.csv", wine)]
    return argv + (["--plot", path_for_tool(folder / "run.svg", wine)] if plot else [])


def environment(virtual_time=True, **settings) -> dict:
    env = environment_without_standin_settings()
    if virtual_time:
        env["NISIM_VIRTUAL_TIME"] = "1"
    env.update(settings)
    return env


def leftovers(folder: Path, expected) -> list:
    others = sorted(set(os.listdir(folder)) - set(expected))
    return [f"files left in the folder: {others}"] if others else []


def cut_at_whole_rows(data: bytes, stderr: str, wine, reason: str, continuous=False) -> list:
    """The CSV after a failed write, and the tool's line for it; a run
    without end's has no planned count, and its summary follows."""
    found = WRITE_FAILED.search(stderr)
    if found is None or not re.fullmatch(reason, found.group(2)):
        return [f"no line of a failed write ({reason}) with the rows written: {stderr!r}"]
    rows = int(found.group(3))
    planned = None if found.group(4) is None else int(found.group(4))
    whole = 0 < rows and (planned is None if continuous else planned == SAMPLES and rows < SAMPLES)
    faults = [] if whole else [f"the line says {rows} of {planned} samples written"]
    if continuous:
        summary = SUMMARY.search(stderr)
        if summary is None or int(summary.group(1)) < rows:
            faults.append(f"no summary of the rows kept last: {stderr!r}")
    print(f"the file ends after {rows} rows, {len(data)} bytes: {found.group(0).strip()}")
    return faults + csv_faults(data, wine is not None, TWO, 1000.0, rows)


def limited_run(tool, argv, wine):
    """The tool under the file size limit, SIGXFSZ ignored: a write past it
    fails with EFBIG."""
    if wine:
        # A wine server started under the limit could not save its files.
        subprocess.run(tool + ["--version"], capture_output=True, timeout=120)

    def limited():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (LIMIT, resource.RLIM_INFINITY))

    return subprocess.run(argv, env=environment(), capture_output=True, timeout=300,
                          preexec_fn=limited)


def check_file_size_limit(tool, folder: Path, wine, continuous=False) -> list:
    run = limited_run(tool, acquire(tool, folder, wine, plot=False, continuous=continuous),
                      wine)
    faults = [] if run.returncode == 1 else [f"exit status {run.returncode}, expected 1"]
    data = (folder / "run.csv").read_bytes()
    if len(data) > LIMIT:
        faults.append(f"the CSV has {len(data)} bytes, beyond the limit")
    faults += cut_at_whole_rows(data, run.stderr.decode(errors="replace"), wine, ".+",
                                continuous)
    return faults + leftovers(folder, ["run.csv"])


SPLIT_SECONDS = 10
LIMIT_MET = re.compile(r"voltkit: '[^']*(run-\d{4}\.csv)' ends at the file system's limit of a "
                       r"file's size; the run goes on in '[^']*(run-\d{4}\.csv)'\r?\n")


def whole_lines(data: bytes, wine) -> bytes:
    """What a killed run's file holds up to its last line end: a write cut
    by the kill may have left part of a line after it."""
    end = b"\r\n" if wine else b"\n"
    return data[:data.rfind(end) + len(end)] if end in data else data


def split_files_faults(folder: Path, wine, killed=False):
    """A split run's files from run-0001.csv on, each parsed alone (the last
    up to its last line end when the run was killed), each row in one of
    them and none missing between them: the faults, the names, the rows."""
    names = sorted(name for name in os.listdir(folder) if re.fullmatch(r"run-\d{4}\.csv", name))
    faults = []
    if names != [f"run-{number:04d}.csv" for number in range(1, len(names) + 1)]:
        faults.append(f"the files {names}, not numbered from run-0001.csv on")
    scan = 0
    for name in names:
        data = (folder / name).read_bytes()
        if killed and name == names[-1]:
            data = whole_lines(data, wine)
        rows = data.count(b"\n") - 1
        faults += [f"{name}: {fault}" for fault in
                   csv_faults(data, wine is not None, TWO, 1000.0, rows,
                              scans=range(scan, scan + rows))]
        scan += rows
    return faults, names, scan


def split_at_limit_faults(folder: Path, wine, stderr: str) -> list:
    faults, names, rows = split_files_faults(folder, wine)
    faults += leftovers(folder, names)
    if len(names) < 2:
        faults.append(f"the files {names}, expected at least two")
    for name in names:
        if (folder / name).stat().st_size > LIMIT:
            faults.append(f"{name} has {(folder / name).stat().st_size} bytes, beyond the limit")
    said = LIMIT_MET.findall(stderr)
    if said != list(zip(names, names[1:])):
        faults.append(f"the lines of files ended at the limit: {said}, files {names}: {stderr!r}")
    if rows != SPLIT_SECONDS * 1000:
        faults.append(f"{rows} rows in the files, expected {SPLIT_SECONDS * 1000}")
    print(f"{len(names)} files, {rows} rows")
    return faults


def check_split_file_size_limit(tool, folder: Path, wine) -> list:
    faults = []
    for split in ("1h", "1MB"):
        argv = acquire(tool, folder, wine, plot=False, continuous=True) + [
            "--duration", f"{SPLIT_SECONDS}s", "--split", split]
        run = limited_run(tool, argv, wine)
        stderr = run.stderr.decode(errors="replace")
        if run.returncode != 0:
            faults.append(f"--split {split}: exit status {run.returncode}, expected 0: {stderr!r}")
        faults += [f"--split {split}: {fault}" for fault in
                   split_at_limit_faults(folder, wine, stderr)]
        for name in os.listdir(folder):
            (folder / name).unlink()
    return faults


QUEUE_FULL = ("voltkit: the queue is full: the output is slower than the run; the reads wait "
              "for it, the driver's buffer holding the samples meanwhile")
STALLED_SECONDS = 60


def check_stalled_pipe(tool, folder: Path, wine) -> list:
    """Rows to a pipe whose reader takes none until the tool says its queue
    is full: said once, the reads wait, and in virtual time the device's
    clock waits with them, so the driver's buffer does not overflow and
    every row arrives once the reader reads."""
    argv = tool + ["acquire", "-c", "Dev1/ai0:1", "-r", "1000", "--continuous", "--duration",
                   f"{STALLED_SECONDS}s", "--queue", "1s", "-o", "-"]
    child = subprocess.Popen(argv, env=environment(), stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
    # Only a guard against a tool that never says it: the test waits for words.
    guard = threading.Timer(120, child.kill)
    guard.start()
    try:
        first = child.stderr.readline().decode(errors="replace")
        rows, rest = child.communicate(timeout=120)
    finally:
        guard.cancel()
    stderr = first + rest.decode(errors="replace")
    faults = [] if first.rstrip("\r\n") == QUEUE_FULL else [f"first line {first!r}"]
    if stderr.count("the queue is full") != 1:
        faults.append(f"the full queue not said once: {stderr!r}")
    if child.returncode != 0:
        faults.append(f"exit status {child.returncode}, expected 0: {stderr!r}")
    summary = re.search(r"voltkit: (\d+) samples per channel kept, 0 lost in 0 gaps; largest "
                        r"queue backlog 1\.0 s of 1 s\r?\n$", stderr)
    if summary is None or int(summary.group(1)) != STALLED_SECONDS * 1000:
        faults.append(f"no summary of every sample kept, the queue full at most: {stderr!r}")
    print(f"{len(rows)} bytes of rows; {stderr.strip()!r}")
    return faults + csv_faults(rows, wine is not None, TWO, 1000.0, STALLED_SECONDS * 1000)


def check_full_disk(tool, folder: Path, wine, continuous=False) -> list:
    if shutil.which("unshare") is None:
        return [SKIPPED]
    disk = folder / "disk"
    disk.mkdir()
    # In the namespace the tmpfs ends with the shell: what it holds is copied
    # out first.
    script = ('mount -t tmpfs -o size=$1 tmpfs "$2" || exit 77; shift 2; "$@"; status=$?; '
              f'ls -A "{disk}" > "{folder}/listing"; '
              f'cp "{disk}/run.csv" "{folder}/run.csv" 2>/dev/null; exit $status')
    argv = ["unshare", "-rm", "sh", "-c", script, "sh", TMPFS, str(disk)] + acquire(
        tool, disk, wine, plot=not continuous, continuous=continuous)
    run = subprocess.run(argv, env=environment(), capture_output=True, timeout=300)
    if run.returncode == SKIPPED or (run.returncode != 0 and not (folder / "listing").exists()):
        print(f"no tmpfs can be mounted here: {run.stderr.decode(errors='replace').strip()}")
        return [SKIPPED]
    stderr = run.stderr.decode(errors="replace")
    faults = [] if run.returncode == 1 else [f"exit status {run.returncode}, expected 1"]
    faults += cut_at_whole_rows((folder / "run.csv").read_bytes(), stderr, wine,
                                "No space left on device", continuous)
    picture = r"voltkit: cannot write '[^']*run\.svg': No space left on device\r?\n"
    if not continuous and not re.search(picture, stderr):
        faults.append(f"no line for the picture that could not be written: {stderr!r}")
    listing = (folder / "listing").read_text().split()
    if listing != ["run.csv"]:
        faults.append(f"the full disk holds {listing}, not the CSV alone")
    return faults


def check_removed(tool, folder: Path, wine) -> list:
    """A run without end whose file, or its folder, is removed while it
    goes on: it ends with status 1 and a line saying so, and claims no
    row kept, since none is left."""
    faults = []
    for what in ("file", "folder"):
        out = folder / "out"
        out.mkdir()
        child = subprocess.Popen(acquire(tool, out, wine, plot=False, continuous=True),
                                 env=environment(False), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE)
        csv = out / "run.csv"
        deadline = time.monotonic() + 120
        while child.poll() is None and time.monotonic() < deadline and (
                not csv.exists() or csv.read_bytes().count(b"\n") < 300):
            time.sleep(0.01)
        if what == "file":
            csv.unlink()
        else:
            shutil.rmtree(out)
        stderr = child.communicate(timeout=120)[1].decode(errors="replace")
        if child.returncode != 1:
            faults.append(f"{what} removed: exit status {child.returncode}, expected 1: "
                          f"{stderr!r}")
        said = re.search(r"voltkit: cannot write '[^']*run\.csv': it was removed while the run "
                         r"went on; 0 samples written\r?\nvoltkit: 0 samples per channel kept, ",
                         stderr)
        if said is None:
            faults.append(f"{what} removed: no line of the removed file, nothing kept: {stderr!r}")
        print(f"{what} removed: {stderr.strip()!r}")
        shutil.rmtree(out, ignore_errors=True)
    return faults


def check_existing(tool, folder: Path, wine) -> list:
    faults = []
    for name, env, status in (("a run refused at its start", {"NISIM_RATE_MAX": "500"}, 1),
                              ("a run that gets its rows", {}, 0)):
        (folder / "run.csv").write_bytes(OLD_CSV)
        (folder / "run.svg").write_bytes(OLD_SVG)
        run = subprocess.run(acquire(tool, folder, wine), env=environment(**env),
                             capture_output=True, timeout=300)
        if run.returncode != status:
            faults.append(f"{name}: exit status {run.returncode}, expected {status}: "
                          f"{run.stderr!r}")
        csv, svg = (folder / "run.csv").read_bytes(), (folder / "run.svg").read_bytes()
        if status != 0:
            faults += [f"{name}: the {what} was changed" for what, now, old in
                       (("CSV", csv, OLD_CSV), ("picture", svg, OLD_SVG)) if now != old]
        else:
            faults += [f"{name}: {fault}" for fault in
                       csv_faults(csv, wine is not None, TWO, 1000.0, SAMPLES)]
            if b"range max 10 V" not in svg:
                faults.append(f"{name}: the picture was not replaced")
        faults += [f"{name}: {fault}" for fault in leftovers(folder, ["run.csv", "run.svg"])]
    return faults


def held(path: Path):
    """What the name holds now; None when no file has it."""
    try:
        return path.read_bytes()
    except FileNotFoundError:
        return None


def stopped(child) -> bool:
    """Stops the tool and waits until all of its threads have: none is then
    inside a write. False when it ended instead."""
    child.send_signal(signal.SIGSTOP)  # none when Popen has seen it end
    if child.returncode is not None:
        return False
    # Not reaped here: Popen takes the exit status.
    found = os.waitid(os.P_PID, child.pid, os.WSTOPPED | os.WEXITED | os.WNOWAIT)
    return found.si_code == os.CLD_STOPPED


def picture_faults(picture) -> list:
    """The picture's name holds the earlier picture or the whole new one."""
    if picture is None:
        return ["the picture's name held no file"]
    if picture != OLD_SVG:
        try:
            ElementTree.fromstring(picture)
        except ElementTree.ParseError as fault:
            return [f"the picture's name held a part: {fault}"]
    return []


class WatchedCsv:
    """The CSV's name as a reader sees it: the earlier file, or the new one,
    never cut back or changed, with the header and a whole row from its
    first moment. A read while the system takes a write may end with the
    part of the row taken so far; a read while no write is in progress
    ends with a whole row."""

    def __init__(self, wine):
        self.wine, self.new, self.faults, self.rows = wine, b"", [], set()

    def look(self, data, between_writes: bool):
        if data == OLD_CSV:
            if self.new:
                self.faults.append("the earlier CSV came back after the new one")
            return
        if data is None:
            self.faults.append("the CSV's name held no file")
            return
        if not data.startswith(self.new):
            self.faults.append(f"a read of {len(data)} bytes does not begin with the "
                               f"{len(self.new)} read before")
        self.new = data
        end = b"\r\n" if self.wine else b"\n"
        whole = data if between_writes else data[:data.rfind(end) + len(end)]
        if whole.count(end) < 2:
            self.faults.append(f"the new CSV held {data!r}, less than its header and a row")
        found = csv_faults(whole, self.wine is not None, TWO, 1000.0, None)
        when = "while no write was in progress" if between_writes else "while the run went on"
        self.faults += [f"{when}: {fault}" for fault in found]
        self.rows.add(whole.count(end) - 1)


def check_watched(tool, folder: Path, wine) -> list:
    csv, svg = folder / "run.csv", folder / "run.svg"
    csv.write_bytes(OLD_CSV)
    svg.write_bytes(OLD_SVG)
    samples = 3000
    child = subprocess.Popen(acquire(tool, folder, wine, samples), env=environment(False),
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    watched, faults = WatchedCsv(wine), []
    deadline = time.monotonic() + 120
    # Each look once as the tool runs and once while it is stopped, only for
    # as long as the reads take.
    while not watched.faults and not faults and child.poll() is None and \
            time.monotonic() < deadline:
        for between_writes in (False, True):
            if between_writes and not stopped(child):
                break
            try:
                data, picture = held(csv), held(svg)
            finally:
                if between_writes:
                    child.send_signal(signal.SIGCONT)
            watched.look(data, between_writes)
            faults += picture_faults(picture)
        time.sleep(0.01)
    stderr = child.communicate(timeout=120)[1]
    if child.returncode != 0:
        faults.append(f"exit status {child.returncode}: {stderr!r}")
    final = csv.read_bytes()
    if not final.startswith(watched.new):
        faults.append(f"the CSV at the end does not begin with the {len(watched.new)} bytes "
                      "read last while the run went on")
    partial = sorted(rows for rows in watched.rows if rows < samples)
    print(f"row counts seen while the run went on: {partial[:3]} ... {partial[-3:]}")
    if len(partial) < 3:
        faults.append(f"the CSV's name did not show the rows as they arrived: {partial}")
    faults += watched.faults + csv_faults(final, wine is not None, TWO, 1000.0, samples)
    return faults + leftovers(folder, ["run.csv", "run.svg"])


def check_killed(tool, folder: Path, wine) -> list:
    csv, svg = folder / "run.csv", folder / "run.svg"
    svg.write_bytes(OLD_SVG)
    child = subprocess.Popen(acquire(tool, folder, wine, 100000), env=environment(False),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 120
    while child.poll() is None and time.monotonic() < deadline and (
            not csv.exists() or csv.read_bytes().count(b"\n") < 300):
        time.sleep(0.01)
    child.kill()
    child.wait(timeout=60)
    faults = csv_faults(csv.read_bytes(), wine is not None, TWO, 1000.0, None)
    if svg.read_bytes() != OLD_SVG:
        faults.append(f"the picture's name holds {svg.read_bytes()[:60]!r}, not the earlier one")
    rows = csv.read_bytes().count(b"\n") - 1
    print(f"killed after {rows} rows; left beside: "
          f"{sorted(set(os.listdir(folder)) - {'run.csv', 'run.svg'})}")
    return faults


def check_continuous_killed(tool, folder: Path, wine) -> list:
    """A run without end killed (SIGKILL) in its second file of a split
    run, and without a split: each file's lines up to the last line end
    are whole rows; the last line may be cut, and is dropped."""
    faults = []
    for split, last in ((["--split", "20kB"], "run-0002.csv"), ([], "run.csv")):
        child = subprocess.Popen(acquire(tool, folder, wine, plot=False, continuous=True) + split,
                                 env=environment(False), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 120
        while child.poll() is None and time.monotonic() < deadline and (
                not (folder / last).exists() or (folder / last).read_bytes().count(b"\n") < 300):
            time.sleep(0.01)
        child.kill()
        child.wait(timeout=60)
        if child.returncode != -signal.SIGKILL:
            faults.append(f"{split}: the run ended before the kill, status {child.returncode}")
        if split:
            found, names, rows = split_files_faults(folder, wine, killed=True)
        else:
            data = whole_lines((folder / last).read_bytes(), wine)
            found, names = csv_faults(data, wine is not None, TWO, 1000.0, None), [last]
            rows = data.count(b"\n") - 1
        faults += [f"{split}: {fault}" for fault in found]
        print(f"{split}: killed after {rows} rows in {names}; left beside: "
              f"{sorted(set(os.listdir(folder)) - set(names))}")
        for name in os.listdir(folder):
            (folder / name).unlink()
    return faults


SCENARIOS = {"file_size_limit": check_file_size_limit, "full_disk": check_full_disk,
             "existing": check_existing, "watched": check_watched, "killed": check_killed,
             "continuous_file_size_limit": partial(check_file_size_limit, continuous=True),
             "continuous_full_disk": partial(check_full_disk, continuous=True),
             "split_file_size_limit": check_split_file_size_limit,
             "continuous_killed": check_continuous_killed, "stalled_pipe": check_stalled_pipe,
             "removed": check_removed}


def main() -> int:
    args = tool_arguments(scenario=SCENARIOS)
    with tempfile.TemporaryDirectory(prefix="voltkit-outputs-") as folder:
        faults = SCENARIOS[args.scenario](tool_argv(args.bin, args.wine), Path(folder), args.wine)
    if faults == [SKIPPED]:
        return SKIPPED
    return report([f"{args.scenario}: {fault}" for fault in faults],
                  f"{args.scenario}: the outputs are whole at every moment")


if __name__ == "__main__":
    sys.exit(main())
