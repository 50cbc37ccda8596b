"""Runs status_probe (natively or under wine) for the Wavegrab loading tests,
and reads what it prints."""
import argparse
import os
import subprocess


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
