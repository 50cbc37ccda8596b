"""VoltBurst's console transcripts against the simulated NI-DAQmx driver.

Each case is one operator session: what is typed, how the stand-in is set
up, the console text expected byte for byte, and the driver calls the trace
must show. `--list` prints the case names; `--case NAME` runs one.
"""

import os
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "transcripts"))

from transcript import AwaitExit, AwaitOutput, Case, Program, StillWaiting, Write, run  # noqa: E402

# The dialogue's texts.
RATE_PROMPT = "输入采样率："
COUNT_PROMPT = "输入每通道要获取数据样本数："
PROMPTS = RATE_PROMPT + COUNT_PROMPT
EXIT_PROMPT = "\n按回车键退出程序\n"
BUFFER_UNAVAILABLE = "\n无法分配样本缓冲区：样本数过大\n"


def acquired(samples: int) -> str:
    return f"\n获取了{samples}个样本\n"


def error_line(text: str) -> str:
    return f"\nDAQmx 错误: {text}\n"


# Driver steps in the program's order; a failure ends the sequence there.
STEPS = ("create", "channel", "timing", "start", "read")
FUNCTIONS = {
    "create": "DAQmxCreateTask",
    "channel": "DAQmxCreateAIVoltageChan",
    "timing": "DAQmxCfgSampClkTiming",
    "start": "DAQmxStartTask",
    "read": "DAQmxReadAnalogF64",
    "error": "DAQmxGetExtendedErrorInfo",
    "stop": "DAQmxStopTask",
    "clear": "DAQmxClearTask",
}

ERROR_INFO_CALL = "DAQmxGetExtendedErrorInfo(&, 2048)"


def error_info(status: int = 0, text_pattern: str = ".*"):
    """The error text fetch, its text given as a pattern over the trace's quoted form."""
    return re.compile(re.escape(f"{ERROR_INFO_CALL} -> {status} text=") + f'"{text_pattern}"')


def about(function: str, code: int, *fragments: str) -> str:
    """Pattern of an error text that names the failing function and its code."""
    parts = [f"Function: {function}"] + list(fragments) + [f"Status Code: {code}"]
    return ".*" + ".*".join(re.escape(p.replace("\n", "\\n")) for p in parts)


def refused_at_start(prop: str, value: str):
    """The error text fetch after the start refused a value of the task."""
    return error_info(text_pattern=about("DAQmxStartTask", -200077, f"Property: {prop}", f"Requested Value: {value}"))


def driver_calls(rate="1000", count=100, status=None, read=None, error=None, released=None):
    """The trace of one run. `status` gives a step's status (default 0); the
    steps run up to the first negative one. `read` is the read's reported
    count (None: no count, as when the call was refused). `error` is the
    error text fetch's line or pattern, made after a failure. Stop and clear
    follow whenever a task exists; `released` gives their statuses."""
    status = status or {}
    released = released or {}
    line = {
        "create": lambda s: f'DAQmxCreateTask("", &) -> {s} task={"0" if s < 0 else "T1"}',
        "channel": lambda s: f'DAQmxCreateAIVoltageChan(T1, "Dev1/ai0", "", -1, -10, 10, 10348, NULL) -> {s}',
        "timing": lambda s: f'DAQmxCfgSampClkTiming(T1, "", {rate}, 10280, 10178, {count}) -> {s}',
        "start": lambda s: f"DAQmxStartTask(T1) -> {s}",
        "read": lambda s: f"DAQmxReadAnalogF64(T1, -1, 10, 0, &, {count}, &, NULL) -> {s}"
        + ("" if read is None else f" read={read}"),
    }
    calls = []
    failed = False
    for step in STEPS:
        s = status.get(step, 0)
        calls.append(line[step](s))
        if s < 0:
            failed = True
            break
    if failed:
        calls.append(error if error is not None else error_info())
    if status.get("create", 0) >= 0:
        calls.append(f"DAQmxStopTask(T1) -> {released.get('stop', 0)}")
        calls.append(f"DAQmxClearTask(T1) -> {released.get('clear', 0)}")
    return tuple(calls)


def unquote(quoted: str) -> str:
    """The text behind the trace's quoted form (\\" \\\\ \\n \\r \\t \\xHH)."""
    simple = {'"': '"', "\\": "\\", "n": "\n", "r": "\r", "t": "\t"}

    def replace(match):
        escape = match.group(1)
        return simple[escape] if escape in simple else chr(int(escape[1:], 16))

    return re.sub(r'\\(x[0-9a-f]{2}|["\\nrt])', replace, quoted)


def fetched_text(trace) -> str:
    """The error text the driver reports having written."""
    prefix = f"{ERROR_INFO_CALL} -> "
    for entry in trace:
        match = re.fullmatch(re.escape(prefix) + r'-?\d+ text="(.*)"', entry)
        if match:
            return unquote(match.group(1))
    return "(the trace shows no error text written)"


def failure_report(trace) -> str:
    """The console text of a run whose driver sequence failed: the error
    line carries exactly the text the driver wrote."""
    return PROMPTS + error_line(fetched_text(trace)) + EXIT_PROMPT


# Driver calls before and after the report, in the order they must happen.
SUCCESS_ORDER = ("DAQmxReadAnalogF64(", "\n获取了", "DAQmxStopTask(T1)", "DAQmxClearTask(T1)", EXIT_PROMPT)
FAILURE_ORDER = (ERROR_INFO_CALL, "DAQmxStopTask(T1)", "DAQmxClearTask(T1)", "\nDAQmx 错误: ", EXIT_PROMPT)

INJECTED = -200555  # a status the stand-in has no text of its own for
SUCCESS_RUN = dict(stdout=PROMPTS + acquired(100) + EXIT_PROMPT, trace=driver_calls(read=100))


def asan_may_return_null() -> dict:
    # Under AddressSanitizer a failed allocation aborts unless it may return null.
    options = os.environ.get("ASAN_OPTIONS", "")
    return {"ASAN_OPTIONS": ":".join(filter(None, [options, "allocator_may_return_null=1"]))}


def injected_failure(step: str) -> Case:
    function = FUNCTIONS[step]
    return Case(
        name=f"{step}_fails",
        stdin=b"1000\n100\n\n",
        env={"NISIM_FAIL": f"{function}={INJECTED}"},
        stdout=failure_report,
        trace=driver_calls(
            status={step: INJECTED},
            error=error_info(text_pattern=about(function, INJECTED, f"NISIM_FAIL Entry: {function}={INJECTED}")),
        ),
        order=FAILURE_ORDER if step != "create" else (ERROR_INFO_CALL, "\nDAQmx 错误: ", EXIT_PROMPT),
    )


def huge_count(name: str, typed: bytes) -> Case:
    # 4294967295 values of 8 bytes fit neither a 32-bit address space nor
    # this machine's memory: no driver call at all.
    return Case(
        name=name,
        stdin=b"1000\n" + typed + b"\n\n",
        env=asan_may_return_null(),
        stdout=PROMPTS + BUFFER_UNAVAILABLE + EXIT_PROMPT,
        trace=(),
    )


def typed_count(name: str, typed: bytes, count: int) -> Case:
    return Case(
        name=name,
        stdin=b"1000\n" + typed + b"\n\n",
        stdout=PROMPTS + acquired(count) + EXIT_PROMPT,
        trace=driver_calls(count=count, read=count),
    )


def typed_rate(name: str, typed: bytes, traced: str) -> Case:
    return Case(
        name=name,
        stdin=typed + b"\n100\n\n",
        stdout=PROMPTS + acquired(100) + EXIT_PROMPT,
        trace=driver_calls(rate=traced, read=100),
    )


CASES = [
    Case(name="success", stdin=b"1000\n100\n\n", order=SUCCESS_ORDER, **SUCCESS_RUN),
    Case(name="real_time_read", stdin=b"1000\n100\n\n", env={"NISIM_VIRTUAL_TIME": None}, **SUCCESS_RUN),
    *[injected_failure(step) for step in STEPS],
    Case(
        name="no_such_device",
        stdin=b"1000\n100\n\n",
        env={"NISIM_DEVICES": "Dev2:8"},
        stdout=failure_report,
        trace=driver_calls(
            status={"channel": -200220},
            error=error_info(text_pattern=about("DAQmxCreateAIVoltageChan", -200220, "Device Specified: Dev1")),
        ),
        order=FAILURE_ORDER,
    ),
    Case(
        name="rate_refused",
        stdin=b"1000\n100\n\n",
        env={"NISIM_RATE_MAX": "500"},
        stdout=failure_report,
        trace=driver_calls(
            status={"start": -200077},
            error=refused_at_start("SampClk.Rate", "1000"),
        ),
        order=FAILURE_ORDER,
    ),
    Case(
        # 1000 samples at 10 per second need 100 s; the read gives up after 10.
        name="read_times_out",
        stdin=b"10\n1000\n\n",
        stdout=failure_report,
        trace=driver_calls(
            rate="10",
            count=1000,
            status={"read": -200284},
            read=100,
            error=error_info(text_pattern=about("DAQmxReadAnalogF64", -200284, "Time-out (s): 10")),
        ),
        order=FAILURE_ORDER,
    ),
    Case(
        name="warnings_go_on",
        stdin=b"1000\n100\n\n",
        env={"NISIM_FAIL": ",".join(f"{FUNCTIONS[step]}={200100 + i}" for i, step in enumerate(STEPS))},
        stdout=PROMPTS + acquired(100) + EXIT_PROMPT,
        trace=driver_calls(status={step: 200100 + i for i, step in enumerate(STEPS)}, read=100),
    ),
    Case(
        # Their statuses are not the program's concern: the report stands.
        name="stop_and_clear_fail",
        stdin=b"1000\n100\n\n",
        env={"NISIM_FAIL": f"DAQmxStopTask={INJECTED},DAQmxClearTask={INJECTED - 1}"},
        stdout=PROMPTS + acquired(100) + EXIT_PROMPT,
        trace=driver_calls(read=100, released={"stop": INJECTED, "clear": INJECTED - 1}),
    ),
    Case(
        # The error text stays as it started, all zero: an empty error line.
        name="error_text_not_given",
        stdin=b"1000\n100\n\n",
        env={"NISIM_FAIL": f"DAQmxStartTask={INJECTED},DAQmxGetExtendedErrorInfo={INJECTED - 1}"},
        stdout=PROMPTS + error_line("") + EXIT_PROMPT,
        trace=driver_calls(status={"start": INJECTED}, error=f"{ERROR_INFO_CALL} -> {INJECTED - 1}"),
    ),
    Case(
        name="no_samples_read",
        stdin=b"1000\n100\n\n",
        env={"NISIM_SHORT_READ": "0"},
        stdout=PROMPTS + acquired(0) + EXIT_PROMPT,
        trace=driver_calls(read=0),
    ),
    Case(
        # The count comes from the rate's line: no second line is needed, and
        # what follows the count on that line does not end the wait.
        name="answers_on_one_line",
        stdin=[Write(b"1000 100 7\n"), AwaitOutput(EXIT_PROMPT), StillWaiting(), Write(b"\n"), AwaitExit()],
        **SUCCESS_RUN,
    ),
    Case(
        name="answers_on_later_lines",
        stdin=b"\n  \t\n1000\n\n100\n\n",
        **SUCCESS_RUN,
    ),
    typed_count("count_octal", b"010", 8),
    typed_count("count_hexadecimal", b"0x10", 16),
    huge_count("count_minus_one", b"-1"),
    huge_count("count_eleven_digits", b"12345678901"),
    Case(
        # No digits: a count of 0, and the driver's verdict on it.
        name="count_not_a_number",
        stdin=b"1000\nabc\n",
        stdout=failure_report,
        trace=driver_calls(count=0, status={"start": -200077}, error=refused_at_start("SampQuant.SampPerChan", "0")),
        order=FAILURE_ORDER,
    ),
    typed_rate("rate_exponent", b"1e3", "1000"),
    typed_rate("rate_fraction", b"1000.5", "1000.5"),
    Case(
        # The failed rate read fails the count read too; both stay 0, and the
        # unread count line ends the wait at once.
        name="rate_not_a_number",
        stdin=b"abc\n100\n",
        stdout=failure_report,
        trace=driver_calls(rate="0", count=0, status={"start": -200077}, error=refused_at_start("SampClk.Rate", "0")),
    ),
    Case(
        name="input_ends_before_answers",
        stdin=b"",
        stdout=failure_report,
        trace=driver_calls(rate="0", count=0, status={"start": -200077}, error=refused_at_start("SampClk.Rate", "0")),
    ),
    Case(
        # The end of the count's line was read with the count: the wait goes
        # on until a further line.
        name="leftover_line_end_does_not_end_wait",
        stdin=[Write(b"1000\n100\n"), AwaitOutput(EXIT_PROMPT), StillWaiting(), Write(b"\n"), AwaitExit()],
        **SUCCESS_RUN,
    ),
    Case(name="input_ends_at_exit_prompt", stdin=b"1000\n100\n", **SUCCESS_RUN),
]

if __name__ == "__main__":
    run(CASES, Program(native="voltburst", windows="VoltBurst.exe"))
