"""Runs status_probe (natively or under wine) for the Wavegrab loading tests,
and reads what it prints."""
import argparse
import os
import subprocess

from kit_support import REPORT_HEADING


def probe_argument_parser():
    """What every loading test takes: --bin DIR, --wine RUNNER, then PROBE,
    LIBRARY, INCOMPLETE_DRIVER and DRIVER (the full driver's file name in DIR)."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--wine")
    for name in ("probe", "library", "incomplete_driver", "driver"):
        ap.add_argument(name)
    return ap


def host_path(path, wine):
    """`path` as the probe's system names it: under wine, drive Z: is the root."""
    path = os.path.abspath(path)
    return "Z:" + path.replace("/", "\\") if wine else path


def same_path(a, b, wine):
    """Windows paths compare ignoring case."""
    return a.lower() == b.lower() if wine else a == b


def run_probe(wine, probe, library, cwd, *arguments, env=None):
    command = [probe, library, *arguments]
    if wine:
        command.insert(0, wine)
    return subprocess.run(command, cwd=cwd, capture_output=True, timeout=120, env=env)


def parse_status_line(line):
    """(status, module outcome, text buffer bytes) of one `status` case."""
    fields = dict(part.split("=", 1) for part in line.split())
    return int(fields["status"]), fields["module"], bytes.fromhex(fields["text"])


def first_status_text(run_result):
    """The status text of the first `status` case the probe printed."""
    buffer = parse_status_line(run_result.stdout.decode().splitlines()[0])[2]
    return buffer.split(b"\0", 1)[0].decode("latin-1")


def parse_burst(stdout):
    """(written, result, source) from the probe's burst lines, or None."""
    words = stdout.split()
    if len(words) != 3 or not words[0].startswith(b"written="):
        return None
    fields = dict(word.decode().split("=", 1) for word in words)
    return int(fields["written"]), int(fields["result"]), bytes.fromhex(fields["source"])


def check_unbound_burst(where, run_result, status):
    """VoltBurst with a driver that cannot be bound: the record reported and
    kept as the thread's result, nothing written."""
    burst = parse_burst(run_result.stdout)
    ok = run_result.returncode == 0 and burst is not None and burst[:2] == (0, status)
    if not ok:
        print(f"{where} VoltBurst: exit {run_result.returncode}, {run_result.stdout!r}, "
              f"expected written=0 result={status}")
        return False
    source = burst[2]
    report = REPORT_HEADING + str(status).encode() + b"\n" + source + b"\n"
    if not source.startswith(b"Wavegrab: ") or run_result.stderr != report:
        print(f"{where} VoltBurst reported {run_result.stderr!r}, expected {report!r}")
        ok = False
    return ok
