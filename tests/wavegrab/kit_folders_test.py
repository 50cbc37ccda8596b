#!/usr/bin/env python3
"""The kit run from folders of any name and length: Grabtest, Wavegrab, the
driver and PROBE (status_probe) copied into one folder whose name the ANSI
code page may not hold, with blanks, or whose path passes MAX_PATH (260).

  kit_folders_test.py --bin DIR [--wine RUNNER --locpath DIR]
                      PROBE LIBRARY INCOMPLETE_DRIVER DRIVER

Per case: LVDLLStatus's status and its text, which names the driver file
(under wine converted to the locale's ANSI code page, '?' for what it
lacks); with the full driver an acquisition through Grabtest, its listing
and the stand-in's trace written into the same folder; with
INCOMPLETE_DRIVER in its place, VoltBurst's report naming the file the same
way and Grabtest's refusal. Under wine each case runs in its locale
(`--locpath` holds en_US.UTF-8 and zh_CN.UTF-8), which sets the code page:
en_US 1252, zh_CN 936. Natively the text holds the path's bytes as they are.
"""
import os
import shutil
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path
from typing import Optional

import grabtest_transcripts as grabtest
import transcript
from kit_support import environment_without_standin_settings, report
from probe_runs import (check_unbound_burst, host_path, parse_status_line,
                        probe_argument_parser, run_probe)

READY, INCOMPLETE = 0, -900002
# The ANSI code page wine takes from each locale, as Python's codec names it.
CODE_PAGES = {"en_US.UTF-8": "cp1252", "zh_CN.UTF-8": "gbk"}
# Big enough for the status text of the longest case.
STATUS_BUFFER = 8192
# The longest folder name a level gets: below Linux's 255 bytes in UTF-8.
LEVEL_CHARACTERS = 60
RATE, COUNT = 1000, 5


@dataclass(frozen=True)
class Case:
    """`name`: the folder's name; with `driver_path` (characters) repeated
    over as many levels as it takes for the driver's full path, as the
    system names it, to have that length. `locale`: wine's, for its code
    page. `full`: the full driver beside the library, else the incomplete one."""

    case: str
    name: str
    locale: str
    driver_path: Optional[int] = None
    full: bool = True


CASES = [
    Case("chinese_on_1252", "数据 采集", "en_US.UTF-8"),
    Case("chinese_on_936", "数据 采集", "zh_CN.UTF-8"),
    Case("korean_on_936", "측정 자료", "zh_CN.UTF-8"),
    Case("thai_on_936", "ข้อมูล การวัด", "zh_CN.UTF-8"),
    # Where the long form (\\?\) starts: the driver's path at MAX_PATH - 1 and MAX_PATH.
    Case("driver_path_259", "lab data", "en_US.UTF-8", driver_path=259),
    Case("driver_path_260", "lab data", "en_US.UTF-8", driver_path=260),
    Case("blanks_300", "Mess daten im Labor", "en_US.UTF-8", driver_path=300),
    Case("chinese_1000_on_1252", "数据 采集 ", "en_US.UTF-8", driver_path=1000),
    Case("korean_thai_1000_on_936", "측정 자료 ข้อมูล ", "zh_CN.UTF-8", driver_path=1000),
    Case("incomplete_chinese_on_1252", "数据 采集", "en_US.UTF-8", full=False),
    Case("incomplete_thai_300_on_936", "ข้อมูล การวัด ", "zh_CN.UTF-8", driver_path=300,
         full=False),
]


def level_names(case, base_length, driver):
    """The folder levels below the scratch folder for `case`. A name never
    starts or ends with a blank, which Windows would drop."""
    if case.driver_path is None:
        return [case.name]
    # Each level costs its name and a separator; the driver's name and its
    # separator come last.
    left = case.driver_path - base_length - len(driver) - 1
    names = []
    while left > 0:
        size = min(LEVEL_CHARACTERS, left - 1)
        if left - (size + 1) == 1:  # no level of one separator alone
            size -= 1
        text = (case.name * (size // len(case.name) + 1))[:size]
        names.append("_" + text[1:-1] + "_" if size > 1 else "_")
        left -= size + 1
    return names


def ansi_text(text, args, case):
    """`text` as the status text holds it: the process's ANSI code page under
    wine, the path's bytes natively."""
    if args.wine:
        return text.encode(CODE_PAGES[case.locale], errors="replace")
    return text.encode()


def locale_environment(args, case):
    env = environment_without_standin_settings(also=("LC_", "LANG"))
    if args.wine:
        env.update(LANG=case.locale, LC_ALL=case.locale, LOCPATH=args.locpath)
    return dict(env, NISIM_VIRTUAL_TIME="1")


def check_status(args, case, scratch, folder, env):
    """LVDLLStatus in `folder`; its text is the driver's path, converted."""
    library = args.library if args.wine else str(folder / args.library)
    run = run_probe(args.wine, str(folder / args.probe), library, scratch, "status",
                    f"{STATUS_BUFFER}:given", env=env)
    lines = run.stdout.decode().splitlines()
    if run.returncode != 0 or len(lines) != 1:
        return [f"status probe: exit {run.returncode}, {run.stdout!r} {run.stderr!r}"]
    status, module, buffer = parse_status_line(lines[0])
    text = buffer.split(b"\0", 1)[0]
    driver = host_path(str(folder / args.driver), args.wine)
    outcome = b" ready" if case.full else b" lacks "
    expected = b"acquisition driver " + ansi_text(driver, args, case) + outcome
    faults = []
    if status != (READY if case.full else INCOMPLETE) or module != "driver":
        faults.append(f"LVDLLStatus: status {status}, module {module}")
    if not (text == expected if case.full else text.startswith(expected)):
        faults.append(f"LVDLLStatus text {text!r}, expected {expected!r}")
    if not case.full:
        burst = run_probe(args.wine, str(folder / args.probe), library, scratch, "burst",
                          str(RATE), str(COUNT), str(COUNT), env=env)
        if not check_unbound_burst(case.case, burst, INCOMPLETE):
            faults.append("VoltBurst's report or result differ")
    return faults


def check_grabtest(args, case, folder, env):
    """An acquisition through Grabtest in `folder`, traced into it."""
    if case.full:
        stdout = grabtest.PROMPTS + grabtest.listing(RATE, COUNT, COUNT)
        trace = grabtest.acquired(str(RATE), COUNT, COUNT)
    else:
        stdout, trace = grabtest.PROMPTS + grabtest.status_failure(INCOMPLETE), ()
    session_case = transcript.Case(case.case, f"{RATE}\n{COUNT}\n".encode(), stdout, trace,
                                   env=env)
    target = transcript.Target(grabtest.GRABTEST, folder, args.wine)
    trace_file = folder / "trace.txt"
    session, failure = transcript.run_session(session_case, target, trace_file)
    faults = [failure] if failure else []
    for check in (
        lambda: transcript.compare_output(target.console_bytes(stdout), bytes(session.stdout)),
        lambda: transcript.compare_trace(trace, transcript.read_trace(trace_file)),
        lambda: transcript.compare_stderr((), bytes(session.stderr), target),
    ):
        try:
            check()
        except transcript.Failure as found:
            faults.append(f"Grabtest: {found}")
    if case.full and not trace_file.exists():
        faults.append(f"no trace in {trace_file}")
    return faults


def run_case(args, case):
    with tempfile.TemporaryDirectory(prefix="kit-folders-") as scratch:
        base_length = len(host_path(scratch, args.wine))
        folder = Path(scratch).joinpath(*level_names(case, base_length, args.driver))
        folder.mkdir(parents=True)
        for name in (grabtest.GRABTEST.windows if args.wine else grabtest.GRABTEST.native,
                     args.library, args.probe):
            shutil.copy(os.path.join(args.bin, name), folder)
        driver = os.path.join(args.bin, args.driver) if case.full else args.incomplete_driver
        shutil.copy(driver, folder / args.driver)
        length = len(host_path(str(folder / args.driver), args.wine))
        if case.driver_path is not None and length != case.driver_path:
            return [f"{case.case}: the driver's path has {length} characters, "
                    f"not {case.driver_path}"]
        env = locale_environment(args, case)
        faults = check_status(args, case, scratch, folder, env)
        faults += check_grabtest(args, case, folder, env)
        return [f"{case.case}: {fault}" for fault in faults]


def main():
    ap = probe_argument_parser()
    ap.add_argument("--locpath")
    args = ap.parse_args()
    if args.wine and not args.locpath:
        ap.error("--locpath is needed under wine")
    faults = [fault for case in CASES for fault in run_case(args, case)]
    return report(faults, f"the kit works from all {len(CASES)} folders")


if __name__ == "__main__":
    sys.exit(main())
