#!/usr/bin/env python3
"""Runs life_cycle_probe against one library and judges what a host sees:

  life_cycle.py --bin DIR [--wine RUNNER] LIBRARY cycles N load|call
      the host survives N loads and unloads, and what the process holds
      (handles, TLS indexes, memory) after the last cycle is what it held
      after the first hundred, give or take a constant that no per-cycle
      growth stays under
  life_cycle.py --bin DIR [--wine RUNNER] LIBRARY late-thread
      the worker that got an error ends after the unload and the process exits
  life_cycle.py --bin DIR [--wine RUNNER] LIBRARY exit-race RUNS
      every run ends with status 0 and no sanitizer report
"""
import argparse
import os
import subprocess
import sys

from kit_support import report

TIMEOUT = 300  # a run that has not ended by then hangs

# What each footprint key may grow by between the first hundred cycles and
# the last (life_cycle_probe's footprint.h says what they are). Handles and
# indexes must not move; memory may move by a few pages (wine counts its own
# memory in PagefileUsage): less than 16 bytes a cycle over 5,000 cycles, 72
# over 1,000.
ALLOWED_GROWTH = {"descriptors": 0, "next_handle": 0, "tls": 0, "memory_kib": 64,
                  "committed_kib": 64}


def run(args, *request):
    probe = os.path.join(args.bin, "life_cycle_probe" + (".exe" if args.wine else ""))
    command = ([args.wine] if args.wine else []) + [probe, os.path.join(args.bin, args.library)]
    env = dict(os.environ, NISIM_VIRTUAL_TIME="1")
    try:
        return subprocess.run(command + list(request), capture_output=True, encoding="latin-1",
                              timeout=TIMEOUT, env=env)
    except subprocess.TimeoutExpired:
        return None


def failed(result, what):
    if result is None:
        return f"{what}: the process did not end within {TIMEOUT} s"
    if result.returncode != 0 or "Sanitizer" in result.stderr:
        return f"{what}: exit status {result.returncode}\n{result.stdout}{result.stderr[-4000:]}"
    return None


def footprints(output):
    """The probe's footprints, first to last: {key: value} each."""
    return [{key: int(value) for key, value in (pair.split("=") for pair in line.split()[2:])}
            for line in output.splitlines() if line.startswith("after ")]


def growth(output):
    found = footprints(output)
    if len(found) != 2:
        return f"expected two footprints, got:\n{output}"
    first, last = found
    grown = [f"{key} {first[key]} -> {last[key]} (at most +{ALLOWED_GROWTH[key]})"
             for key in first if last[key] - first[key] > ALLOWED_GROWTH[key]]
    return "grew: " + "; ".join(grown) if grown else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--wine")
    ap.add_argument("library")
    ap.add_argument("request", nargs="+")
    args = ap.parse_args()
    kind = args.request[0]
    problem = None
    if kind == "cycles":
        count, mode = args.request[1], args.request[2]
        result = run(args, "cycles", count, mode)
        problem = failed(result, f"{count} cycles ({mode})")
        if problem is None:
            problem = growth(result.stdout)
    elif kind == "late-thread":
        result = run(args, "late-thread")
        problem = failed(result, "late thread")
        if problem is None and "worker ended" not in result.stdout:
            problem = f"the worker did not end: {result.stdout}"
    elif kind == "exit-race":
        for i in range(int(args.request[1])):
            problem = failed(run(args, "exit-race"), f"run {i + 1}")
            if problem:
                break
    else:
        problem = f"unknown request {kind}"
    return report([f"{args.library}: {problem}"] if problem else [],
                  f"{args.library}: {' '.join(args.request)} as expected")


if __name__ == "__main__":
    sys.exit(main())
