#!/usr/bin/env python3
"""The limits of `voltkit acquire --continuous` against the stand-in:

  throughput  in virtual time, scans per second of a continuous run of
              --duration against the finite acquire of the same count, both
              to /dev/null, the best of ROUNDS interleaved rounds (goal: the
              continuous run within 1.1 times the finite one's time);
  memory      peak RSS of a continuous run to /dev/null, 1 channel, virtual
              time, at 10^6 to 10^9 scans (goal: flat, each run after the
              first whose queue filled within 1.1 times that one's peak);
  day         a virtual day at 1000 S/s x 1 channel with --split 1h, every
              closed file deleted as the next begins, so that the disk holds
              at most two; peak RSS within the same bound;
  sustained   8 channels at 250000 S/s to CSV in real time for SECONDS
              (60 by default) without a loss; the file deleted after;
  stall       4 channels at 250000 S/s in real time into a FIFO whose reader
              pauses for 5 s: nothing lost with the default queue.

Each prints what it measured and the machine's load; the script exits with
status 1 when a goal is missed.

  python3 bench/continuous_bench.py [--build DIR] [--seconds S] [--largest N] [PART]...
  (DIR: build/native by default; PART: the names above, all by default)
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ROUNDS = 5
THROUGHPUT_GOAL = 1.1
MEMORY_GOAL = 1.1
# The stand-in's largest default rate: the fewest pieces per scan.
FAST_RATE = 250000
SUMMARY = re.compile(r"(\d+) samples per channel kept, (\d+) lost in (\d+) gaps; "
                     r"largest queue backlog ([0-9.]+) s of ([0-9.]+) s")


class Ended:
    """A finished child: its status, standard error, wall time and peak RSS."""

    def __init__(self, status, errors, seconds, peak_kib):
        self.status = status
        self.errors = errors
        self.seconds = seconds
        self.peak_kib = peak_kib
        found = SUMMARY.search(errors)
        self.kept, self.lost, self.gaps = (int(found.group(i)) for i in (1, 2, 3)) if found \
            else (None, None, None)
        self.backlog = f"{found.group(4)} s of {found.group(5)} s" if found else "none"
        # The backlog is written to a tenth of a second.
        self.queue_filled = bool(found) and float(found.group(4)) >= float(found.group(5)) - 0.05

    def whole(self, scans):
        """The run ended well with every scan kept and none lost."""
        return self.status == 0 and self.kept == scans and self.lost == 0 and self.gaps == 0


def environment(virtual, **settings):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("NISIM_", "D2KSIM_"))}
    if virtual:
        env["NISIM_VIRTUAL_TIME"] = "1"
    env.update({k: str(v) for k, v in settings.items()})
    return env


def run(voltkit, arguments, env, while_running=None):
    """Runs voltkit with `arguments` to its end, its peak RSS taken from the
    child's own resource usage (wait4), and `while_running` called with the
    child until it ends."""
    with tempfile.TemporaryFile() as errors:
        start = time.perf_counter()
        child = subprocess.Popen([str(voltkit), "acquire"] + arguments, env=env,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=errors)
        if while_running is not None:
            while_running(child)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        errors.seek(0)
        text = errors.read().decode("utf-8", "replace")
    return Ended(child.returncode, text, seconds, usage.ru_maxrss)


def continuous(channels, rate, seconds, output, *more):
    return ["-c", channels, "-r", str(rate), "--continuous", "--duration", f"{seconds}s",
            "-o", str(output)] + list(more)


def throughput(voltkit, _):
    scans = 10 ** 7
    forms = {
        "continuous": continuous("Dev1/ai0", FAST_RATE, scans // FAST_RATE, os.devnull),
        "finite": ["-c", "Dev1/ai0", "-r", str(FAST_RATE), "-n", str(scans), "-o", os.devnull],
    }
    best = {}
    for _ in range(ROUNDS):
        for name, arguments in forms.items():
            ended = run(voltkit, arguments, environment(True))
            if ended.status != 0:
                raise SystemExit(f"{name}: status {ended.status}: {ended.errors}")
            best[name] = min(best.get(name, ended.seconds), ended.seconds)
    for name, seconds in best.items():
        print(f"throughput: {name:10} {scans} scans in {seconds:.3f} s, "
              f"{scans / seconds:.4g} scans/s (best of {ROUNDS})")
    ratio = best["continuous"] / best["finite"]
    print(f"throughput: continuous takes {ratio:.3f} x the finite time (goal {THROUGHPUT_GOAL})")
    return ratio <= THROUGHPUT_GOAL


def memory_bound(voltkit, largest):
    """The peak RSS of continuous runs of 10^6 scans up to `largest`: the
    peak of the first whose queue filled (the queue is what grows with a
    run until it is full), and the largest of those after it."""
    bound, high = None, 0
    scans = 10 ** 6
    while scans <= largest:
        ended = run(voltkit, continuous("Dev1/ai0", FAST_RATE, scans // FAST_RATE, os.devnull),
                    environment(True))
        if not ended.whole(scans):
            raise SystemExit(f"memory: {scans} scans: status {ended.status}: {ended.errors}")
        print(f"memory: {scans:>10} scans: peak RSS {ended.peak_kib} KiB in {ended.seconds:.1f} s, "
              f"largest backlog {ended.backlog}")
        if bound is not None:
            high = max(high, ended.peak_kib)
        elif ended.queue_filled:
            bound = ended.peak_kib
        scans *= 10
    return bound, high


def memory(voltkit, options):
    bound, high = memory_bound(voltkit, options.largest)
    if bound is None or not high:
        print("memory: no two runs with their queue filled")
        return False
    print(f"memory: the longer runs' largest peak {high / bound:.3f} x that of the first "
          f"whose queue filled (goal {MEMORY_GOAL})")
    options.bound = bound
    return high <= bound * MEMORY_GOAL


def keep_newest(folder, stop, seen):
    """Deletes every file of `folder` but the newest (the one being written)
    until `stop` is set; `seen` counts the most files at once, and the files
    deleted and their bytes."""
    while not stop.is_set():
        files = sorted(folder.iterdir())
        seen["most"] = max(seen["most"], len(files))
        for closed in files[:-1]:
            seen["bytes"] += closed.stat().st_size
            seen["files"] += 1
            closed.unlink()
        time.sleep(0.02)
    for left in folder.iterdir():
        seen["bytes"] += left.stat().st_size
        seen["files"] += 1
        left.unlink()


def day(voltkit, options):
    rate, scans = 1000, 86400 * 1000
    folder = Path(tempfile.mkdtemp(prefix="continuous-day-"))
    stop, seen = threading.Event(), {"most": 0, "bytes": 0, "files": 0}
    watcher = threading.Thread(target=keep_newest, args=(folder, stop, seen))
    watcher.start()
    try:
        ended = run(voltkit, continuous("Dev1/ai0", rate, 86400, folder / "run.csv",
                                        "--split", "1h"), environment(True))
    finally:
        stop.set()
        watcher.join()
        folder.rmdir()
    print(f"day: {scans} scans, {seen['bytes'] / 1e9:.2f} GB in {seen['files']} files in "
          f"{ended.seconds:.1f} s, peak RSS "
          f"{ended.peak_kib} KiB, at most {seen['most']} files at once, status {ended.status}, "
          f"{ended.lost} lost")
    bound = getattr(options, "bound", None) or memory_bound(voltkit, 10 ** 7)[0]
    print(f"day: peak RSS {ended.peak_kib / bound:.3f} x the memory runs' bound "
          f"(goal {MEMORY_GOAL})")
    return ended.whole(scans) and ended.peak_kib <= bound * MEMORY_GOAL


def sustained(voltkit, options):
    seconds = options.seconds
    folder = Path(tempfile.mkdtemp(prefix="continuous-sustained-", dir=options.folder))
    output = folder / "run.csv"
    try:
        ended = run(voltkit, continuous("Dev1/ai0:7", FAST_RATE, seconds, output),
                    environment(False))
        size = output.stat().st_size if output.exists() else 0
    finally:
        shutil.rmtree(folder)
    print(f"sustained: 8 x {FAST_RATE} S/s for {seconds} s in real time: {ended.kept} scans "
          f"kept, {ended.lost} lost in {ended.gaps} gaps, {size / 1e9:.2f} GB in "
          f"{ended.seconds:.1f} s, largest backlog {ended.backlog}, status {ended.status}")
    return ended.whole(seconds * FAST_RATE)


def pause_reader(fifo, pause, after, counted):
    """Reads the FIFO to its end, pausing for `pause` seconds `after` seconds
    into the run, and counts its lines."""
    with open(fifo, "rb") as rows:
        start = time.monotonic()
        paused = False
        while True:
            block = rows.read(1 << 16)
            if not block:
                break
            counted[0] += block.count(b"\n")
            if not paused and time.monotonic() - start >= after:
                time.sleep(pause)
                paused = True


def stall(voltkit, _):
    seconds, pause = 15, 5
    folder = Path(tempfile.mkdtemp(prefix="continuous-stall-"))
    fifo = folder / "rows"
    os.mkfifo(fifo)
    counted = [0]
    try:
        reader = threading.Thread(target=pause_reader, args=(fifo, pause, 3, counted))
        reader.start()
        ended = run(voltkit, continuous("Dev1/ai0:3", FAST_RATE, seconds, fifo),
                    environment(False))
        reader.join()
    finally:
        shutil.rmtree(folder)
    scans = seconds * FAST_RATE
    print(f"stall: 4 x {FAST_RATE} S/s for {seconds} s, the reader paused {pause} s: "
          f"{ended.kept} scans kept, {ended.lost} lost in {ended.gaps} gaps, {counted[0] - 1} "
          f"rows read, largest backlog {ended.backlog}, status {ended.status}")
    return ended.whole(scans) and counted[0] - 1 == scans


PARTS = {"throughput": throughput, "memory": memory, "day": day, "sustained": sustained,
         "stall": stall}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", type=Path, default=ROOT / "build" / "native")
    parser.add_argument("--seconds", type=int, default=60, help="the sustained run's length")
    parser.add_argument("--largest", type=int, default=10 ** 9, help="the memory runs' longest")
    parser.add_argument("--folder", default=None, help="where the sustained run writes")
    parser.add_argument("parts", nargs="*", metavar="PART", help=", ".join(PARTS))
    options = parser.parse_args()
    for unknown in set(options.parts) - set(PARTS):
        parser.error(f"no part {unknown}")
    voltkit = options.build.resolve() / "bin" / "voltkit"
    print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    failed = False
    for name in options.parts or PARTS:
        if not PARTS[name](voltkit, options):
            print(f"{name}: goal missed")
            failed = True
    print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
