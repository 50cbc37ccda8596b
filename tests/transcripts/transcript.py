"""Scripted console sessions with the kit's programs, checked byte for byte.

A program's table script lists its cases as `Case` values and hands them to
`run`; CTest runs the script once per case (`--case NAME`), and `--list`
prints the case names for CMake. The same table runs the native build and,
with `--wine RUNNER`, the Windows build under wine.

Each case runs the program against the simulated NI-DAQmx driver, configured
through its environment variables (virtual time unless the case says
otherwise, and a fresh trace file), and checks:

- standard output, written in the table as Unicode text and compared as the
  GBK bytes the program must write ("\\n" is "\\r\\n" under wine, where
  standard output is in text mode);
- the exit status (0 unless the case says otherwise);
- the driver calls, as the lines of the stand-ins' trace (both write to one
  file);
- standard error: empty, or holding the texts the case names;
- optionally the order of console texts and driver calls, from a second run
  in which the program's output and the trace go to one file.
"""

import argparse
import difflib
import os
import re
import resource
import selectors
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Mapping, Optional, Pattern, Sequence, Union

from kit_support import environment_without_standin_settings

# Longest wait for anything the program should do; a hung program fails the
# case instead of hanging the run.
WAIT_SECONDS = 60.0
# How long a program that must keep waiting for input is watched for an exit.
STILL_WAITING_SECONDS = 1.0
# A long line goes into the pipe in pieces of this size.
LONG_LINE_CHUNK = 2**20


@dataclass(frozen=True)
class Write:
    """Writes bytes to the program's standard input."""

    data: bytes


@dataclass(frozen=True)
class AwaitOutput:
    """Waits until standard output so far contains this console text."""

    text: str


@dataclass(frozen=True)
class StillWaiting:
    """Checks that the program has not ended: it waits for more input."""


@dataclass(frozen=True)
class AwaitExit:
    """Waits until the program ends while its input is still open."""


@dataclass(frozen=True)
class WriteLongLine:
    """Writes `head`, then the byte `fill` as many times as the target's long
    line has bytes (`Target.long_line_length`), then `tail` of that length.
    Made as it goes into the pipe, never held whole."""

    head: bytes
    fill: bytes
    tail: Callable[[int], bytes] = lambda length: b""


Step = Union[Write, WriteLongLine, AwaitOutput, StillWaiting, AwaitExit]


@dataclass(frozen=True)
class Case:
    """One session. `stdin` is either bytes, written at once, or a sequence of
    steps; either way the input ends (end of file) after it. `stdout` is the
    console text, or a function of the trace lines that gives it (for texts
    that come from the driver). `trace` is the whole expected trace, one entry
    per driver call, a line or a pattern the line must match in full (empty:
    no call at all; None: left to `checks`). `env` sets stand-in variables (a value of None unsets
    one). `order` lists console texts and trace fragments that must appear in
    this order when the program's output and the trace share one stream.
    `stderr` lists texts that standard error must hold (none: it stays
    empty). `copies` names the build's files, the program among them, that
    are copied into a folder of their own, from which the program then runs
    with nothing else of the build at hand. `memory_limit` is the most
    memory, in bytes, the program may obtain (see `Target.start_limits`).
    `checks` are further rules over the trace lines, each giving what it
    finds wrong (nothing: the rule holds). `args` are the program's
    arguments, where "{dir}" stands for the case's own folder as the program
    names it; `folders` are made in that folder before the run. `status` is
    the exit status expected. `stdout` None leaves standard output to
    `results`: rules over the whole outcome (`Result`), each giving what it
    finds wrong."""

    name: str
    stdin: Union[bytes, Sequence[Step]]
    stdout: Optional[Union[str, Callable[[Sequence[str]], str]]]
    trace: Optional[Sequence[Union[str, Pattern]]]
    env: Mapping[str, Optional[str]] = field(default_factory=dict)
    order: Sequence[str] = ()
    stderr: Sequence[str] = ()
    copies: Sequence["Program"] = ()
    memory_limit: Optional[int] = None
    checks: Sequence[Callable[[Sequence[str]], Sequence[str]]] = ()
    args: Sequence[str] = ()
    folders: Sequence[str] = ()
    status: int = 0
    results: Sequence[Callable[["Result"], Sequence[str]]] = ()


@dataclass(frozen=True)
class Result:
    """What a case's run left: its folder (as this machine names it), its
    output bytes, the trace lines, and whether it ran under wine."""

    folder: Path
    stdout: bytes
    stderr: bytes
    trace: Sequence[str]
    wine: bool


@dataclass(frozen=True)
class Program:
    native: str
    windows: str


# AddressSanitizer's note that it refused an allocation beyond the case's
# memory limit, as the limit asked it to.
ALLOCATION_REFUSED = re.compile(
    rb"==\d+==WARNING: AddressSanitizer failed to allocate 0x[0-9a-f]+ bytes\r?\n")


class Target:
    """Where the program is and how it is started: natively or under wine.
    `sanitized`: the native build has AddressSanitizer."""

    def __init__(self, program: Program, bin_dir: Path, wine: Optional[str],
                 sanitized: bool = False):
        self.program = program
        self.bin_dir = bin_dir
        self.wine = wine
        self.sanitized = sanitized
        # Natively 1 GiB; under wine 600 million bytes, beyond the 510 million
        # that once used up a 32-bit process reading one line (wine64's
        # processes have no more address space to spare). The sanitized
        # build, several times slower, crosses as many block boundaries with
        # a quarter of the native length.
        self.long_line_length = 600_000_000 if wine else 2**28 if sanitized else 2**30
        if wine:
            self.argv = [wine, str(bin_dir / program.windows)]
        else:
            self.argv = [str(bin_dir / program.native)]

    def copied_into(self, folder: Path, files: Sequence[Program]) -> "Target":
        """The program started from `folder`, which gets copies of `files`."""
        folder.mkdir()
        for file in files:
            shutil.copy2(self.bin_dir / (file.windows if self.wine else file.native), folder)
        return Target(self.program, folder, self.wine, self.sanitized)

    def start_limits(self, case: Case):
        """What runs in the new process before the program: natively, the
        case's memory limit as an address-space limit. A sanitized build
        reserves more address space for its shadow memory than such a limit
        leaves; there the sanitizer's allocator enforces the limit instead
        (`environment`). Under wine the address space is the limit: a
        32-bit process's own, a 64-bit one's as wine's runner sets it for
        every process of the build (kit_support.wine_address_space)."""
        limit = case.memory_limit
        if limit is None or self.wine or self.sanitized:
            return None
        return lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    def stderr_of(self, case: Case, stderr: bytes) -> bytes:
        """Standard error as the program wrote it, without the sanitizer's
        notes on allocations it refused for the case's memory limit."""
        if case.memory_limit is None or not self.sanitized:
            return stderr
        return ALLOCATION_REFUSED.sub(b"", stderr)

    def console_bytes(self, text: str) -> bytes:
        if self.wine:
            text = text.replace("\n", "\r\n")
        return text.encode("gbk")

    def path_for_program(self, path: Path) -> str:
        # wine maps the root of the host's file system to drive Z:.
        if self.wine:
            return "Z:" + str(path).replace("/", "\\")
        return str(path)

    def environment(self, case: Case, trace: Path) -> dict:
        env = environment_without_standin_settings()
        env["NISIM_VIRTUAL_TIME"] = "1"
        env["NISIM_TRACE"] = self.path_for_program(trace)
        env["D2KSIM_TRACE"] = env["NISIM_TRACE"]
        for key, value in case.env.items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
        if case.memory_limit is not None and self.sanitized:
            options = [env.get("ASAN_OPTIONS", ""), "allocator_may_return_null=1",
                       f"max_allocation_size_mb={case.memory_limit >> 20}"]
            env["ASAN_OPTIONS"] = ":".join(filter(None, options))
        return env


class Failure(Exception):
    pass


class Session:
    """A running program whose output pipes are read as it goes. Standard
    output goes to a pipe, or to `stdout_file` when given."""

    def __init__(self, argv, env, stdout_file=None, preexec_fn=None):
        self._proc = subprocess.Popen(
            argv,
            env=env,
            preexec_fn=preexec_fn,
            stdin=subprocess.PIPE,
            stdout=stdout_file if stdout_file is not None else subprocess.PIPE,
            stderr=subprocess.PIPE,
        )
        self.stdout = bytearray()
        self.stderr = bytearray()
        self._selector = selectors.DefaultSelector()
        pipes = [(self._proc.stderr, self.stderr)]
        if stdout_file is None:
            pipes.append((self._proc.stdout, self.stdout))
        for pipe, sink in pipes:
            os.set_blocking(pipe.fileno(), False)
            self._selector.register(pipe, selectors.EVENT_READ, sink)

    def exit_status(self) -> Optional[int]:
        return self._proc.poll()

    def write(self, data: bytes) -> bool:
        """False once the program has stopped reading: it ended early, and
        what it wrote shows why."""
        try:
            self._proc.stdin.write(data)
            self._proc.stdin.flush()
            return True
        except BrokenPipeError:
            return False

    def write_long_line(self, line: WriteLongLine, length: int) -> None:
        chunk = line.fill * LONG_LINE_CHUNK
        if not self.write(line.head):
            return
        for _ in range(length // LONG_LINE_CHUNK):
            if not self.write(chunk):
                return
        if self.write(line.fill * (length % LONG_LINE_CHUNK)):
            self.write(line.tail(length))

    def close_input(self) -> None:
        try:
            self._proc.stdin.close()
        except BrokenPipeError:
            pass

    def wait_until(self, condition, seconds: float) -> bool:
        deadline = time.monotonic() + seconds
        while not condition():
            if self._proc.poll() is not None:
                self._drain()
                return condition()
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return False
            self._pump(min(remaining, 0.05))
        return True

    def wait_for_exit(self, seconds: float) -> bool:
        return self.wait_until(lambda: self._proc.poll() is not None, seconds)

    def kill(self) -> None:
        if self._proc.poll() is None:
            self._proc.kill()
            self._proc.wait(WAIT_SECONDS)
        self._drain()

    def close(self) -> None:
        self.kill()
        self._selector.close()
        for pipe in (self._proc.stdin, self._proc.stdout, self._proc.stderr):
            if pipe is not None:
                try:
                    pipe.close()
                except BrokenPipeError:
                    pass

    def _pump(self, timeout: float) -> None:
        for key, _ in self._selector.select(timeout):
            try:
                chunk = os.read(key.fd, 65536)
            except BlockingIOError:
                continue
            if chunk:
                key.data.extend(chunk)
            else:
                self._selector.unregister(key.fileobj)

    def _drain(self) -> None:
        # The program has ended, so all it wrote is in the pipes already; a
        # helper process that inherited them (wineserver) must not keep us
        # waiting for their end.
        while self._selector.get_map() and self._selector.select(0):
            self._pump(0)


def readable(data: bytes) -> str:
    """Console bytes as indented lines a person can compare: GBK decoded,
    line ends and undecodable bytes shown as escapes."""
    text = data.decode("gbk", errors="backslashreplace")
    lines = [repr(line) for line in text.splitlines(keepends=True)] or ["(nothing)"]
    return "\n".join("    " + line for line in lines)


def first_difference(expected: bytes, actual: bytes) -> int:
    for i, (e, a) in enumerate(zip(expected, actual)):
        if e != a:
            return i
    return min(len(expected), len(actual))


def compare_output(expected: bytes, actual: bytes) -> None:
    if expected != actual:
        raise Failure(
            f"standard output differs from byte {first_difference(expected, actual)} on:\n"
            f"  expected:\n{readable(expected)}\n  actual:\n{readable(actual)}"
        )


TraceEntry = Union[str, Pattern]


def trace_entry_matches(expected: TraceEntry, line: str) -> bool:
    if isinstance(expected, str):
        return expected == line
    return expected.fullmatch(line) is not None


def compare_trace(expected: Sequence[TraceEntry], actual: Sequence[str]) -> None:
    matched = [i < len(actual) and trace_entry_matches(e, actual[i])
               for i, e in enumerate(expected)]
    if len(expected) == len(actual) and all(matched):
        return
    # A line that matches its pattern is shown as itself, so that the diff
    # holds only the real differences.
    shown = [
        actual[i] if ok else e if isinstance(e, str) else f"(a line matching) {e.pattern}"
        for i, (e, ok) in enumerate(zip(expected, matched))
    ]
    diff = difflib.unified_diff(shown, list(actual), "expected trace", "actual trace", lineterm="")
    raise Failure("driver calls differ:\n" + "\n".join("  " + line for line in diff))


def compare_stderr(expected: Sequence[str], actual: bytes, target: Target) -> None:
    if not expected:
        if actual:
            raise Failure("standard error:\n" + actual.decode("utf-8", "backslashreplace"))
        return
    missing = [text for text in expected if target.console_bytes(text) not in actual]
    if missing:
        raise Failure(f"standard error lacks {missing!r}:\n{readable(actual)}")


def read_trace(path: Path) -> list:
    if not path.exists():
        return []
    return path.read_bytes().decode("utf-8", errors="backslashreplace").splitlines()


def run_steps(session: Session, target: Target, steps: Sequence[Step]) -> None:
    for step in steps:
        if isinstance(step, Write):
            session.write(step.data)
        elif isinstance(step, WriteLongLine):
            session.write_long_line(step, target.long_line_length)
        elif isinstance(step, AwaitOutput):
            wanted = target.console_bytes(step.text)
            if not session.wait_until(lambda: wanted in session.stdout, WAIT_SECONDS):
                when = "before the program ended" if session.exit_status() is not None else (
                    f"within {WAIT_SECONDS:g} s")
                raise Failure(f"output never showed {step.text!r} {when}:\n"
                              + readable(bytes(session.stdout)))
        elif isinstance(step, StillWaiting):
            if session.wait_for_exit(STILL_WAITING_SECONDS):
                raise Failure("the program ended instead of waiting for more input")
        elif isinstance(step, AwaitExit):
            if not session.wait_for_exit(WAIT_SECONDS):
                raise Failure(f"the program did not end within {WAIT_SECONDS:g} s of its input")
        else:
            raise TypeError(f"not a step: {step!r}")


def run_session(case: Case, target: Target, trace: Path, stdout_file=None):
    """Runs the case's dialogue to the program's end. Returns the session and
    what went wrong: the program did not follow the dialogue, or ended with
    another status than the case's (None: nothing)."""
    steps = [Write(case.stdin)] if isinstance(case.stdin, bytes) else case.stdin
    folder = target.path_for_program(trace.parent)
    argv = target.argv + [arg.replace("{dir}", folder) for arg in case.args]
    session = Session(argv, target.environment(case, trace), stdout_file,
                      target.start_limits(case))
    try:
        run_steps(session, target, steps)
        session.close_input()
        if not session.wait_for_exit(WAIT_SECONDS):
            raise Failure(f"the program did not end within {WAIT_SECONDS:g} s of the end of input")
        if session.exit_status() != case.status:
            raise Failure(f"exit status {session.exit_status()}, expected {case.status}")
        return session, None
    except Failure as failure:
        return session, str(failure)
    finally:
        session.close()


def run_case(case: Case, target: Target, work: Path) -> list:
    """Runs the case and returns what went wrong, one text per finding."""
    if case.copies:
        target = target.copied_into(work / "programs", case.copies)
    trace = work / "trace.txt"
    for folder in case.folders:
        (work / folder).mkdir(parents=True)
    session, failure = run_session(case, target, trace)
    failures = [failure] if failure else []
    trace_lines = read_trace(trace)
    expected = case.stdout(trace_lines) if callable(case.stdout) else case.stdout
    for check in (
        lambda: expected is None or compare_output(target.console_bytes(expected),
                                                   bytes(session.stdout)),
        lambda: case.trace is None or compare_trace(case.trace, trace_lines),
        lambda: compare_stderr(case.stderr, target.stderr_of(case, bytes(session.stderr)), target),
    ):
        try:
            check()
        except Failure as found:
            failures.append(str(found))
    for rule in case.checks:
        failures += rule(trace_lines)
    result = Result(work, bytes(session.stdout), bytes(session.stderr), trace_lines,
                    target.wine is not None)
    for rule in case.results:
        failures += rule(result)
    if case.order and not failures:
        failures += check_order(case, target, work)
    return failures


def check_order(case: Case, target: Target, work: Path) -> list:
    """Runs the case again with standard output appended to the trace file,
    so console texts and driver calls land in one stream in the order they
    happened, and checks that `case.order` appears in it in that order."""
    merged = work / "merged.txt"
    with open(merged, "ab") as out:
        _, failure = run_session(case, target, merged, stdout_file=out)
    if failure:
        return [f"second run, output and trace in one stream: {failure}"]
    stream = merged.read_bytes()
    position = 0
    previous = "the start"
    for marker in case.order:
        wanted = target.console_bytes(marker)
        found = stream.find(wanted, position)
        if found < 0:
            return [f"{marker!r} does not come after {previous!r} in the output and the trace "
                    f"together:\n{readable(stream)}"]
        position = found + len(wanted)
        previous = marker
    return []


def run(cases: Sequence[Case], program: Program) -> None:
    """The table script's entry point: lists or runs its cases, and exits
    with status 1 when any case failed."""
    names = [case.name for case in cases]
    duplicates = {name for name in names if names.count(name) > 1}
    if duplicates:
        raise SystemExit(f"cases named more than once: {sorted(duplicates)}")

    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true", help="print the case names and end")
    parser.add_argument("--bin", type=Path, help="folder of the built programs")
    parser.add_argument("--wine", help="runner of Windows programs (the Windows build)")
    parser.add_argument("--case", choices=names, action="append", help="case to run (default: all)")
    parser.add_argument("--sanitized", action="store_true",
                        help="the programs are built with AddressSanitizer")
    args = parser.parse_args()
    if args.list:
        print("\n".join(names))
        sys.exit(0)
    if args.bin is None:
        parser.error("--bin is required to run cases")

    target = Target(program, args.bin, args.wine, args.sanitized)
    failed = 0
    for case in cases:
        if args.case and case.name not in args.case:
            continue
        with tempfile.TemporaryDirectory(prefix=f"transcript-{case.name}-") as work:
            failures = run_case(case, target, Path(work))
        for failure in failures:
            print(f"{case.name}: {failure}")
        print(f"{case.name}: {'FAILED' if failures else 'passed'}")
        failed += bool(failures)
    sys.exit(1 if failed else 0)
