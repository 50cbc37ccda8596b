"""Grabtest's console transcripts against the simulated NI-DAQmx driver,
through the Wavegrab library.

Each case is one operator session: what is typed, how the stand-in is set
up, the console text expected byte for byte, and the driver calls that the
library's acquisition must show. The listed values are computed here, from
the stand-in's waveform as the README gives it, and written with Python's
own "%.6g" (its exponent widened to three digits), so the expected text does
not come from the kit's code. `--list` prints the case names; `--case NAME`
runs one.
"""

import re
from typing import Optional

from kit_support import simulated_sample, value_text
from transcript import Case, Program, run

GRABTEST = Program(native="grabtest", windows="Grabtest.exe")
WAVEGRAB = Program(native="libwavegrab.so.1", windows="Wavegrab.dll")

# The dialogue's texts.
PROMPTS = "输入采样率:" + "输入获取样本数:"
HEADING = "\n采集数据为：\n"
BUFFER_UNAVAILABLE = "无法分配样本缓冲区：样本数过大\n"


def status_failure(status: int) -> str:
    return f"DLL加载错误：{status}\n"


# What the library passes to the driver: the range of Dev1/ai0 and the read's
# time-out.
RANGE = (-5.0, 5.0)
READ_TIMEOUT_SECONDS = 10
# Wavegrab's status when it finds no acquisition driver.
DRIVER_NOT_FOUND = -900001


def sample(k: int, rate: float) -> float:
    """Sample k of channel ai0 at `rate` on the library's range."""
    return simulated_sample(0, k, rate, RANGE[1])


def listing(rate: float, count: int, written: int) -> str:
    """The heading and `count` lines: the first `written` samples, then the
    zeros of the elements that the library did not write."""
    values = [sample(k, rate) for k in range(written)] + [0.0] * (count - written)
    return HEADING + "".join(value_text(v) + "\n" for v in values)


# The library's driver calls, as the trace shows them.
CREATE = 'DAQmxCreateTask("", &) -> 0 task=T1'
CLEAR = "DAQmxClearTask(T1) -> 0"
# The driver's text, fetched after a failure; its wording is the stand-in's.
ERROR_TEXT = re.compile(re.escape("DAQmxGetExtendedErrorInfo(&, 2048) -> 0 text=") + '".*"')


def channel(status: int = 0) -> str:
    return f'DAQmxCreateAIVoltageChan(T1, "Dev1/ai0", "", -1, -5, 5, 10348, NULL) -> {status}'


def timing(rate: str, count: int) -> str:
    # The count as the driver takes it: 64-bit unsigned.
    return f'DAQmxCfgSampClkTiming(T1, "", {rate}, 10280, 10178, {count % 2**64}) -> 0'


def acquired(rate: str, count: int, samples: int):
    read = f"DAQmxReadAnalogF64(T1, -1, 10, 0, &, {count}, &, NULL) -> 0 read={samples}"
    return (CREATE, channel(), timing(rate, count), read, CLEAR)


def read_failed(rate: str, count: int, status: int, samples: int = 0):
    # How much room the library gives a read of a refused count is its own affair.
    read = re.compile(
        re.escape("DAQmxReadAnalogF64(T1, -1, 10, 0, &, ")
        + r"\d+"
        + re.escape(f", &, NULL) -> {status} read={samples}")
    )
    return (CREATE, channel(), timing(rate, count), read, ERROR_TEXT, CLEAR)


def channel_failed(status: int):
    return (CREATE, channel(status), ERROR_TEXT, CLEAR)


# The driver refuses a finite count below its minimum, and a rate outside its range.
REFUSED = -200077
NO_SUCH_DEVICE = -200220
TIMED_OUT = -200284


def values_listed(name: str, typed: bytes, rate: float, count: int,
                  rate_shown: str = "1000") -> Case:
    return Case(
        name=name,
        stdin=typed,
        stdout=PROMPTS + listing(rate, count, count),
        trace=acquired(rate_shown, count, count),
    )


def no_values(name: str, typed: bytes, count: int, rate_shown: str = "1000") -> Case:
    """A count of 0 or below: the separator, the heading and no values. The
    driver refuses such an acquisition, and the library reports that on
    standard error."""
    return Case(
        name=name,
        stdin=typed,
        stdout=PROMPTS + HEADING,
        trace=read_failed(rate_shown, count, REFUSED),
        stderr=(str(REFUSED),),
    )


def ten_asked(name: str, env: dict, delivered: int, trace, failure: Optional[int] = None) -> Case:
    """Ten values at 1000 per second from the stand-in as `env` sets it: the
    listing of the `delivered` ones, 0 for the rest; a failure's status on
    standard error."""
    return Case(
        name=name,
        stdin=b"1000\n10\n",
        env=env,
        stdout=PROMPTS + listing(1000, 10, delivered),
        trace=trace,
        stderr=(str(failure),) if failure is not None else (),
    )


def array_unavailable(name: str, typed: bytes) -> Case:
    """A count whose values' bytes exceed a 32-bit address space and the
    memory the case allows: the program says so and never calls the library."""
    return Case(
        name=name,
        stdin=typed,
        stdout=PROMPTS + BUFFER_UNAVAILABLE,
        trace=(),
        memory_limit=2**30,
    )


CASES = [
    Case(
        # A listing longer than the program's output buffer. The library is
        # consulted only after both answers, and the listing follows the
        # acquisition.
        name="success",
        stdin=b"10000\n10000\n",
        stdout=PROMPTS + listing(10000, 10000, 10000),
        trace=acquired("10000", 10000, 10000),
        order=(PROMPTS, CREATE, CLEAR, HEADING),
    ),
    values_listed("answers_on_one_line", b"1000 10\n", 1000, 10),
    values_listed("answers_on_later_lines", b"\n \t\n1000\n\n10\n", 1000, 10),
    values_listed("count_followed_by_text", b"1000\n10 abc\n", 1000, 10),
    values_listed("count_octal", b"1000\n010\n", 1000, 8),
    values_listed("count_hexadecimal", b"1000\n0x10\n", 1000, 16),
    values_listed("rate_exponent", b"1e3\n10\n", 1000, 10),
    values_listed("rate_fraction", b"2500.5\n10\n", 2500.5, 10, rate_shown="2500.5"),
    no_values("count_zero", b"1000\n0\n", 0),
    no_values("count_negative", b"1000\n-5\n", -5),
    # The token ends at the 8: an octal 0.
    no_values("count_octal_stops_at_8", b"1000\n08\n", 0),
    no_values("count_not_a_number", b"1000\nabc\n", 0),
    # Neither answer is read: both stay 0.
    no_values("rate_not_a_number", b"abc\n10\n", 0, rate_shown="0"),
    no_values("input_ends_after_rate", b"1000", 0),
    no_values("input_ends_before_answers", b"", 0, rate_shown="0"),
    # The acquisition fails inside the library: the listing has its ten
    # lines all the same, every one of them 0.
    ten_asked("no_device", {"NISIM_DEVICES": ""}, 0, channel_failed(NO_SUCH_DEVICE),
              NO_SUCH_DEVICE),
    ten_asked("rate_refused", {"NISIM_RATE_MAX": "500"}, 0, read_failed("1000", 10, REFUSED),
              REFUSED),
    Case(
        # 1000 samples at 50 per second need 20 s; the read gives up after
        # 10 with the samples of those 10 s, and the rest list as 0.
        name="read_times_out",
        stdin=b"50\n1000\n",
        stdout=PROMPTS + listing(50, 1000, 50 * READ_TIMEOUT_SECONDS),
        trace=read_failed("50", 1000, TIMED_OUT, samples=50 * READ_TIMEOUT_SECONDS),
        stderr=(str(TIMED_OUT),),
    ),
    # A read that succeeds with fewer samples than asked for.
    ten_asked("short_read", {"NISIM_SHORT_READ": "4"}, 4, acquired("1000", 10, 4)),
    Case(
        # The program and the library on their own, without the driver: the
        # library is not ready, and nothing but the status line follows the
        # prompts.
        name="driver_missing",
        stdin=b"1000\n10\n",
        copies=(GRABTEST, WAVEGRAB),
        stdout=PROMPTS + status_failure(DRIVER_NOT_FOUND),
        trace=(),
    ),
    # 4294967295 is beyond the signed 32-bit range and becomes 2147483647.
    array_unavailable("count_beyond_int32", b"1000\n4294967295\n"),
    # The first count whose bytes (2^32) wrap a 32-bit size.
    array_unavailable("count_of_4_gib", b"1000\n536870912\n"),
    # 2.4 GB fit a 32-bit size but exceed the largest object a 32-bit
    # process may have; there, asking for them anyway would throw.
    array_unavailable("count_past_largest_object", b"1000\n300000000\n"),
]

if __name__ == "__main__":
    run(CASES, GRABTEST)
