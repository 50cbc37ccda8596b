"""VoltBurst's console transcripts against the simulated NI-DAQmx driver.

Each case is one operator session: what is typed, how the stand-in is set
up, the console text expected byte for byte, and the driver calls the trace
must show. `--list` prints the case names; `--case NAME` runs one.
"""

import re

from kit_support import read_calls
from transcript import (
    AwaitExit, AwaitOutput, Case, Program, StillWaiting, Write, run)

# The dialogue's texts.
PROMPTS = "输入采样率：" + "输入每通道要获取数据样本数："
EXIT_PROMPT = "\n按回车键退出程序\n"
BUFFER_UNAVAILABLE = "\n无法分配样本缓冲区：样本数过大\n"
ERROR_LINE_START = "\nDAQmx 错误: "


def acquired(samples: int) -> str:
    return f"\n获取了{samples}个样本\n"


def error_line(text: str) -> str:
    return f"{ERROR_LINE_START}{text}\n"


def success_report(samples: int = 100) -> str:
    return PROMPTS + acquired(samples) + EXIT_PROMPT


# The five main driver steps in the program's order; the first that fails
# ends the sequence.
FUNCTIONS = {
    "create": "DAQmxCreateTask",
    "channel": "DAQmxCreateAIVoltageChan",
    "timing": "DAQmxCfgSampClkTiming",
    "start": "DAQmxStartTask",
    "read": "DAQmxReadAnalogF64",
}
STEPS = tuple(FUNCTIONS)
ERROR_INFO_CALL = "DAQmxGetExtendedErrorInfo(&, 2048)"


def error_info(text_pattern: str = ".*"):
    """The error text fetch; its text as a pattern over the trace's quoted form."""
    return re.compile(re.escape(f"{ERROR_INFO_CALL} -> 0 text=") + f'"{text_pattern}"')


def about(function: str, code: int, *fragments: str) -> str:
    """An error text that names the failing function, holds the fragments
    and ends with the status code."""
    parts = [f"Function: {function}", *fragments, f"Status Code: {code}"]
    return ".*" + ".*".join(re.escape(part) for part in parts)


def refused_at_start(setting: str, value: str):
    """The error text fetch after the start refused one of the task's values."""
    return error_info(about("DAQmxStartTask", -200077, f"Property: {setting}",
                            f"Requested Value: {value}"))


def driver_calls(rate="1000", count=100, status=None, read=None, error=None, released=None):
    """The trace of one run. `status` gives a step's status (default 0); the
    steps run up to the first negative one, then the error text is fetched
    (`error`: that line or its pattern). `read` is the count the read
    reports (None: none, as when the call is refused). Stop and clear follow
    whenever a task exists; `released` gives their statuses."""
    status = status or {}
    released = released or {}
    line = {
        "create": lambda s: f'DAQmxCreateTask("", &) -> {s} task={"0" if s < 0 else "T1"}',
        "channel": lambda s: (
            f'DAQmxCreateAIVoltageChan(T1, "Dev1/ai0", "", -1, -10, 10, 10348, NULL) -> {s}'),
        "timing": lambda s: f'DAQmxCfgSampClkTiming(T1, "", {rate}, 10280, 10178, {count}) -> {s}',
        "start": lambda s: f"DAQmxStartTask(T1) -> {s}",
        "read": lambda s: (f"DAQmxReadAnalogF64(T1, -1, 10, 0, &, {count}, &, NULL) -> {s}"
                           + ("" if read is None else f" read={read}")),
    }
    calls = []
    for step in STEPS:
        calls.append(line[step](status.get(step, 0)))
        if status.get(step, 0) < 0:
            calls.append(error if error is not None else error_info())
            break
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
    for call in filter(None, read_calls(trace)):
        text = call.outputs.get("text", "")
        if f"{call.function}({', '.join(call.args)})" == ERROR_INFO_CALL and text.startswith('"'):
            return unquote(text[1:-1])
    return "(the trace shows no error text written)"


def failure_report(trace) -> str:
    """A failed run's console text: the error line carries exactly the text
    that the driver wrote."""
    return PROMPTS + error_line(fetched_text(trace)) + EXIT_PROMPT


# Console texts and driver calls, in the order they must happen.
SUCCESS_ORDER = ("DAQmxReadAnalogF64(", "\n获取了", "DAQmxStopTask(T1)", "DAQmxClearTask(T1)",
                 EXIT_PROMPT)
FAILURE_ORDER = (ERROR_INFO_CALL, "DAQmxStopTask(T1)", "DAQmxClearTask(T1)", ERROR_LINE_START,
                 EXIT_PROMPT)
NO_TASK_FAILURE_ORDER = (ERROR_INFO_CALL, ERROR_LINE_START, EXIT_PROMPT)

ANSWERS = b"1000\n100\n\n"
SUCCESS_RUN = dict(stdout=success_report(), trace=driver_calls(read=100))
INJECTED = -200555  # an error the stand-in has no text of its own for
WARNINGS = {step: 200100 + i for i, step in enumerate(STEPS)}


def injected_failure(step: str) -> Case:
    function = FUNCTIONS[step]
    return Case(
        name=f"{step}_fails",
        stdin=ANSWERS,
        env={"NISIM_FAIL": f"{function}={INJECTED}"},
        stdout=failure_report,
        trace=driver_calls(status={step: INJECTED}, error=error_info(
            about(function, INJECTED, f"NISIM_FAIL Entry: {function}={INJECTED}"))),
        order=NO_TASK_FAILURE_ORDER if step == "create" else FAILURE_ORDER,
    )


def buffer_unavailable(name: str, typed: bytes) -> Case:
    """A count whose values do not fit the memory the case allows nor, for
    the Windows build, a 32-bit address space: no driver call at all."""
    return Case(
        name=name,
        stdin=b"1000\n" + typed + b"\n\n",
        stdout=PROMPTS + BUFFER_UNAVAILABLE + EXIT_PROMPT,
        trace=(),
        memory_limit=2**30,
    )


def typed_count(name: str, typed: bytes, count: int) -> Case:
    return Case(name=name, stdin=b"1000\n" + typed + b"\n\n", stdout=success_report(count),
                trace=driver_calls(count=count, read=count))


def typed_rate(name: str, typed: bytes, traced: str) -> Case:
    return Case(name=name, stdin=typed + b"\n100\n\n", stdout=success_report(),
                trace=driver_calls(rate=traced, read=100))


def unanswered(name: str, typed: bytes) -> Case:
    """Neither answer read: rate and count stay 0, and the driver refuses them."""
    return Case(name=name, stdin=typed, stdout=failure_report,
                trace=driver_calls(rate="0", count=0, status={"start": -200077},
                                   error=refused_at_start("SampClk.Rate", "0")))


def staged_exit(answers: bytes):
    """Answers, then the exit prompt, and the program must still be waiting
    until one more line comes."""
    return [Write(answers), AwaitOutput(EXIT_PROMPT), StillWaiting(), Write(b"\n"), AwaitExit()]


CASES = [
    Case(name="success", stdin=ANSWERS, order=SUCCESS_ORDER, **SUCCESS_RUN),
    Case(name="real_time_read", stdin=ANSWERS, env={"NISIM_VIRTUAL_TIME": None}, **SUCCESS_RUN),
    *[injected_failure(step) for step in STEPS],
    Case(
        name="no_such_device",
        stdin=ANSWERS,
        env={"NISIM_DEVICES": "Dev2:8"},
        stdout=failure_report,
        trace=driver_calls(status={"channel": -200220}, error=error_info(
            about("DAQmxCreateAIVoltageChan", -200220, "Device Specified: Dev1"))),
        order=FAILURE_ORDER,
    ),
    Case(
        name="rate_refused",
        stdin=ANSWERS,
        env={"NISIM_RATE_MAX": "500"},
        stdout=failure_report,
        trace=driver_calls(status={"start": -200077},
                           error=refused_at_start("SampClk.Rate", "1000")),
        order=FAILURE_ORDER,
    ),
    Case(
        # 1000 samples at 10 per second take 100 s; the read gives up after 10
        # with the 100 samples acquired by then.
        name="read_times_out",
        stdin=b"10\n1000\n\n",
        stdout=failure_report,
        trace=driver_calls(rate="10", count=1000, status={"read": -200284}, read=100,
                           error=error_info(about("DAQmxReadAnalogF64", -200284,
                                                  "Time-out (s): 10"))),
        order=FAILURE_ORDER,
    ),
    Case(
        # A text longer than the error text's 2048 bytes arrives cut to 2047
        # and its NUL; the line shows exactly those.
        name="error_text_fills_buffer",
        stdin=ANSWERS,
        env={"NISIM_DEVICES": "x" * 3000},
        stdout=failure_report,
        trace=driver_calls(status={"create": -50150}, error=error_info(
            re.escape("The configuration of the simulated devices is invalid.\\n"
                      "Function: DAQmxCreateTask\\nVariable: NISIM_DEVICES\\nValue: \\\"")
            + "x{1900,}")),
    ),
    Case(
        name="warnings_go_on",
        stdin=ANSWERS,
        env={"NISIM_FAIL": ",".join(f"{FUNCTIONS[s]}={w}" for s, w in WARNINGS.items())},
        stdout=success_report(),
        trace=driver_calls(status=WARNINGS, read=100),
    ),
    Case(
        # Their statuses are not the program's concern: the report stands.
        name="stop_and_clear_fail",
        stdin=ANSWERS,
        env={"NISIM_FAIL": f"DAQmxStopTask={INJECTED},DAQmxClearTask={INJECTED - 1}"},
        stdout=success_report(),
        trace=driver_calls(read=100, released={"stop": INJECTED, "clear": INJECTED - 1}),
    ),
    Case(
        # The error text stays as it started, all zero: an empty error line.
        name="error_text_not_given",
        stdin=ANSWERS,
        env={"NISIM_FAIL": f"DAQmxStartTask={INJECTED},DAQmxGetExtendedErrorInfo={INJECTED - 1}"},
        stdout=PROMPTS + error_line("") + EXIT_PROMPT,
        trace=driver_calls(status={"start": INJECTED},
                           error=f"{ERROR_INFO_CALL} -> {INJECTED - 1}"),
    ),
    Case(
        name="no_samples_read",
        stdin=ANSWERS,
        env={"NISIM_SHORT_READ": "0"},
        stdout=success_report(0),
        trace=driver_calls(read=0),
    ),
    # The count comes from the rate's line, without a second line; what
    # follows it on that line does not end the wait.
    Case(name="answers_on_one_line", stdin=staged_exit(b"1000 100 7\n"), **SUCCESS_RUN),
    Case(name="answers_on_later_lines", stdin=b"\n  \t\n1000\n\n100\n\n", **SUCCESS_RUN),
    typed_count("count_octal", b"010", 8),
    typed_count("count_hexadecimal", b"0x10", 16),
    buffer_unavailable("count_minus_one", b"-1"),
    buffer_unavailable("count_eleven_digits", b"12345678901"),
    # 2.4 GB: more than a 32-bit process's largest object; 2 GiB less 8
    # bytes: within it, but not to be had there.
    buffer_unavailable("count_past_largest_object", b"300000000"),
    buffer_unavailable("count_near_2_gib", b"268435455"),
    Case(
        # No digits: a count of 0, and the driver's verdict on it.
        name="count_not_a_number",
        stdin=b"1000\nabc\n",
        stdout=failure_report,
        trace=driver_calls(count=0, status={"start": -200077},
                           error=refused_at_start("SampQuant.SampPerChan", "0")),
        order=FAILURE_ORDER,
    ),
    typed_rate("rate_exponent", b"1e3", "1000"),
    typed_rate("rate_fraction", b"1000.5", "1000.5"),
    # The failed rate read fails the count read too: both stay 0.
    unanswered("rate_not_a_number", b"abc\n100\n"),
    unanswered("input_ends_before_answers", b""),
    # The count's line end was read with the count: only a further line ends the wait.
    Case(name="leftover_line_end_does_not_end_wait", stdin=staged_exit(b"1000\n100\n"),
         **SUCCESS_RUN),
    Case(name="input_ends_at_exit_prompt", stdin=b"1000\n100\n", **SUCCESS_RUN),
]

if __name__ == "__main__":
    run(CASES, Program(native="voltburst", windows="VoltBurst.exe"))
