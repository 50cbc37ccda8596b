"""Valgrind memcheck over the kit's native build: both console programs on a
few of their transcripts (a success, a failing step, a huge count), and a
program that calls Wavegrab's VoltBurst from several threads at once.

Any error memcheck finds, and any definite or indirect leak, fails the run
(memcheck's exit status); its report is shown with the finding. The
transcripts are the programs' own tables, checked by the transcript runner
exactly as without valgrind.
"""

import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

import grabtest_transcripts
import voltburst_transcripts
from kit_support import REPORT_HEADING, environment_without_standin_settings
from sweep import tasks_cleared_once
from transcript import Program, Target, read_trace, run_case

MEMCHECK = ["--error-exitcode=1", "--leak-check=full", "--errors-for-leak-kinds=definite,indirect",
            f"--suppressions={Path(__file__).resolve().parent / 'dynamic_loader.supp'}"]
TRANSCRIPTS = [
    (voltburst_transcripts.CASES, Program(native="voltburst", windows="VoltBurst.exe"),
     ("success", "read_fails", "count_minus_one")),
    (grabtest_transcripts.CASES, grabtest_transcripts.GRABTEST,
     ("success", "rate_refused", "count_beyond_int32")),
]
CALLER = "wavegrab_concurrent_caller"
WAIT_SECONDS = 300


class UnderMemcheck(Target):
    """The program started by memcheck, which writes its report to a file
    of its own for every process."""

    def __init__(self, program: Program, bin_dir: Path, valgrind: str, logs: Path):
        super().__init__(program, bin_dir, None)
        self.argv = [valgrind, *MEMCHECK, f"--log-file={logs / 'memcheck-%p.log'}", *self.argv]


def reports(logs: Path) -> list:
    return [f"memcheck's report:\n{log.read_text(errors='replace')}"
            for log in sorted(logs.glob("memcheck-*.log"))]


def transcript_findings(valgrind: str, bin_dir: Path) -> dict:
    findings = {}
    for table, program, names in TRANSCRIPTS:
        by_name = {case.name: case for case in table}
        for name in names:
            if name not in by_name:
                findings[f"{program.native}.{name}"] = ["no such case in the program's table"]
                continue
            with tempfile.TemporaryDirectory(prefix=f"memcheck-{name}-") as work:
                work = Path(work)
                target = UnderMemcheck(program, bin_dir, valgrind, work)
                failures = run_case(by_name[name], target, work)
                found = failures + (reports(work) if failures else [])
                findings[f"{program.native}.{name}"] = found
    return findings


def caller_findings(valgrind: str, bin_dir: Path) -> list:
    """The threaded caller in real time, so that the acquisitions overlap:
    every call that the driver refused is reported once on standard error,
    every task is cleared once."""
    with tempfile.TemporaryDirectory(prefix="memcheck-threads-") as work:
        work = Path(work)
        trace = work / "trace.txt"
        env = environment_without_standin_settings()
        env["NISIM_TRACE"] = str(trace)
        log = f"--log-file={work / 'memcheck-%p.log'}"
        try:
            done = subprocess.run([valgrind, *MEMCHECK, log, str(bin_dir / CALLER)], env=env,
                                  stdin=subprocess.DEVNULL, capture_output=True,
                                  timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            return [f"{CALLER} did not end within {WAIT_SECONDS} s"] + reports(work)
        findings = []
        if done.returncode != 0:
            output = done.stdout.decode(errors="replace")
            findings.append(f"exit status {done.returncode}:\n{output}")
        refused = done.stdout.decode(errors="replace").split()
        if len(refused) != 4 or refused[0] != "refused":
            findings.append(f"no count of refused calls in {done.stdout!r}")
        elif done.stderr.count(REPORT_HEADING) != int(refused[1]):
            findings.append(f"{refused[1]} calls refused, but standard error has "
                            f"{done.stderr.count(REPORT_HEADING)} reports:\n"
                            + done.stderr.decode("gbk", errors="replace"))
        findings += tasks_cleared_once(read_trace(trace))
        return findings + (reports(work) if findings else [])


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", type=Path, required=True, help="folder of the built programs")
    parser.add_argument("--valgrind", required=True, help="the valgrind program")
    args = parser.parse_args()

    findings = transcript_findings(args.valgrind, args.bin)
    findings[CALLER] = caller_findings(args.valgrind, args.bin)
    for name, failures in findings.items():
        for failure in failures:
            print(f"{name}: {failure}")
        print(f"{name}: {'FAILED' if failures else 'passed'}")
    sys.exit(1 if any(findings.values()) else 0)


if __name__ == "__main__":
    main()
