"""What tests/sdk/abi_caller.c must print and have the stand-ins trace, as
a Visual C++, a MinGW or a native program built against the unpacked
package runs it: per call the stack pointer's change (0) and the results'
bits as hexadecimal words. The samples are the stand-in's documented
waveform, the list of settings the package's header's, the texts the
library's own."""
import struct
from pathlib import Path

from grabtest_transcripts import sample
from kit_support import simulated_sample
from pointread_ctypes import simulated_reading
from sdk_support import EXAMPLE_CHANNEL, check_traces
from settings_documented import header_settings, list_text

# The caller's VoltBurst: 16 samples into an array of 17 whose last element
# must keep this guard; its run by the handle's settings, 2 channels of 8
# into the same array.
CALLER_SAMPLES = 16
GUARD = -12345.0
RUN_CHANNELS, RUN_SAMPLES, RUN_RATE, RUN_VOLTS = (1, 0), 8, 2500.0, 10.0

# The run's task, the process's second, as the stand-in traces it: no time
# limit, so its one read waits without one.
RUN_CALLS = [
    'DAQmxCreateTask("", &) -> 0 task=T2',
    'DAQmxCreateAIVoltageChan(T2, "Dev1/ai1, Dev1/ai0", "", -1, -10, 10, 10348, NULL) -> 0',
    f'DAQmxCfgSampClkTiming(T2, "", 2500, 10280, 10178, {RUN_SAMPLES}) -> 0',
    "DAQmxStartTask(T2) -> 0",
    f"DAQmxReadAnalogF64(T2, {RUN_SAMPLES}, -1, 0, &, 16, &, NULL) -> 0 read={RUN_SAMPLES}",
    "DAQmxStopTask(T2) -> 0",
    "DAQmxClearTask(T2) -> 0",
]


def words(status: int) -> str:
    """A signed 32-bit result as the caller prints it."""
    return f"{status & 0xFFFFFFFF:08x}"


def words_of(value: float) -> list:
    high, low = struct.unpack("<II", struct.pack("<d", value))[::-1]
    return [f"{high:08x}", f"{low:08x}"]


def refused(status: int, text: str) -> list:
    """A call's line for a refusal: no stack change, the status, its text."""
    return ["00000000", words(status), *text.split(" ")]


def check_caller_output(text: str, header: Path, faults: list) -> None:
    """Every line the caller printed, against what each call must hand back."""
    lines = {line.split(" ")[0]: line.split(" ")[1:] for line in text.splitlines() if line}
    status = lines.get("LVDLLStatus", [])
    if status[:3] != ["00000000", "00000000", "00000001"]:
        faults.append(f"LVDLLStatus: stack change, status, module given: {status}; "
                      f"expected 0, 0, 1")
    version = lines.get("WavegrabVersion", ["", "0", ""])
    numbers = [int(part) for part in version[2].split(".")] if version[2:] else []
    if version[0] != "00000000" or len(numbers) != 3 or int(version[1], 16) != (
            numbers[0] * 10000 + numbers[1] * 100 + numbers[2]):
        faults.append(f"WavegrabVersion: stack change, result, text: {version}")
    burst = [sample(k, 1000.0) for k in range(CALLER_SAMPLES)] + [GUARD]
    run = [simulated_sample(channel, k, RUN_RATE, RUN_VOLTS) for channel in RUN_CHANNELS
           for k in range(RUN_SAMPLES)] + [GUARD]
    settings = list_text(header_settings(header.read_text()))
    rate = words_of(2500.0)
    wanted_lines = {
        "VoltBurst": ["00000000", *(word for value in burst for word in words_of(value))],
        "VoltBurstResult": ["00000000", "00000000"],
        "WavegrabExpandChannels": ["00000000", "00000000", "00000002", "Dev1/ai1,", "Dev1/ai0"],
        "WavegrabNew": ["00000000", "00000000", "00000001"],
        "WavegrabAcquire": ["00000000", words(-900007), "00000000",
                            *"Wavegrab: the array holds 15 values; 2 channels of 8 samples "
                            "need 16".split(" ")],
        "WavegrabProgress": ["00000000", "00000000", "00000000"],
        "WavegrabSetText": ["00000000", "00000000"],
        "WavegrabSetNumber": ["00000000", "00000000"],
        "WavegrabGetNumber": ["00000000", "00000000", *rate],
        "WavegrabGetText": ["00000000", "00000000", "Dev1/ai1,", "Dev1/ai0"],
        "WavegrabRun": ["00000000", words(-900006), "00000000",
                        *"Wavegrab: samples is required and not set".split(" ")],
        "WavegrabStart": refused(-900006, "Wavegrab: samples is required and not set"),
        "unknown": refused(-900014, 'Wavegrab: no setting is named "speed"'),
        "type": refused(-900015, "Wavegrab: rate is a number setting (WavegrabSetNumber, "
                                 "WavegrabGetNumber)"),
        "range": refused(-900016, "Wavegrab: rate takes a finite number of samples per second "
                                  "above 0, not 0"),
        "read_only": refused(-900017, "Wavegrab: channel_count is read-only"),
        "rate_kept": ["00000000", "00000000", *rate],
        "list_size": ["00000000", words(len(settings) + 1)],
        "WavegrabListSettings": ["00000000", "00000000",
                                 settings.replace("\t", "\\t").replace("\n", "\\n")],
        "channel_count": ["00000000", "00000000", *words_of(len(RUN_CHANNELS))],
        "samples": ["00000000", "00000000", "timeout", "00000000", "00000000"],
        "run": ["00000000", "00000000", words(RUN_SAMPLES),
                *(word for value in run for word in words_of(value))],
        "started": refused(-900017, "Wavegrab: rate cannot change: the acquisition has started"),
        "WavegrabCancel": ["00000000", "00000000"],
        "WavegrabClose": ["00000000", "00000000", "closed", "00000000", words(-900008)],
        "AI_OnePoint": ["00000000", "00000001",
                        *words_of(simulated_reading(EXAMPLE_CHANNEL, 0))],
    }
    for name, wanted_words in wanted_lines.items():
        if lines.get(name) != wanted_words:
            faults.append(f"{name}: {lines.get(name)}\nexpected {wanted_words}")


def check_caller_traces(folder: Path, faults: list, who: str) -> None:
    """The caller's VoltBurst and run, and its reading, as the stand-ins traced them."""
    check_traces(folder, CALLER_SAMPLES, faults, who, RUN_CALLS)
