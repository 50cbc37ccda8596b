"""voltkit's commands against the stand-ins: each case is one run with its
arguments, checked for its standard output, its exit status, standard error
and the driver calls; acquisitions for their CSV, read back and compared
value by value with the stand-in's waveform. `--list` prints the case names;
`--case NAME` runs one.
"""

import re
import xml.etree.ElementTree as ElementTree

from kit_support import project_version
from transcript import Case, Result, run
from voltkit_support import (
    ACQUIRE_FILES, POINT_FILES, VOLTKIT, csv_faults, help_text, rows_of, usage_fault)

NO_INPUT = b""
HELP = {"": "kToolHelp", "devices": "kDevicesHelp", "acquire": "kAcquireHelp",
        "point": "kPointHelp", "watch": "kWatchHelp"}

# A task's life in the trace: created, configured, started, read, stopped and
# cleared; reads as the piece reader makes them.
READ = re.compile(r"DAQmxReadAnalogF64\(T1, \d+, [0-9.e+-]+, 1, &, \d+, &, NULL\) -> "
                  r"(?:0|-200284) read=(\d+)")


def task_calls(channels: str, rate: str, samples: int, terminal: int = -1, low: str = "-10",
               high: str = "10"):
    """A rule: the trace holds one task on `channels` whose reads deliver
    `samples` in all, stopped and cleared."""
    def rule(trace):
        head = [
            'DAQmxCreateTask("", &) -> 0 task=T1',
            f'DAQmxCreateAIVoltageChan(T1, "{channels}", "", {terminal}, {low}, {high}, 10348, '
            'NULL) -> 0',
            f'DAQmxCfgSampClkTiming(T1, "", {rate}, 10280, 10178, {samples}) -> 0',
            "DAQmxStartTask(T1) -> 0",
        ]
        tail = ["DAQmxStopTask(T1) -> 0", "DAQmxClearTask(T1) -> 0"]
        if list(trace[:4]) != head or list(trace[-2:]) != tail:
            return ["the task's calls differ:\n  " + "\n  ".join(trace[:6]) + "\n  ...\n  "
                    + "\n  ".join(trace[-3:])]
        reads = [READ.fullmatch(line) for line in trace[4:-2]]
        if not all(reads):
            return ["not a read of the task: "
                    + next(line for line, m in zip(trace[4:-2], reads) if not m)]
        delivered = sum(int(m.group(1)) for m in reads)
        return [] if delivered == samples else [f"reads delivered {delivered}, not {samples}"]
    return rule


def delivered(samples: int):
    """A rule: one task, without end (continuous samples), whose reads
    deliver `samples` in all."""
    def rule(trace):
        timing = [line for line in trace if line.startswith("DAQmxCfgSampClkTiming(T1")]
        if len(timing) != 1 or ", 10123, " not in timing[0]:
            return [f"not one task of continuous samples: {timing}"]
        got = sum(int(m.group(1)) for m in map(READ.fullmatch, trace) if m)
        return [] if got == samples else [f"reads delivered {got}, not {samples}"]
    return rule


def summary(kept, lost=0, gaps="0 gaps", queue="10"):
    """The last line of a run without end, its backlog as the threads went."""
    return [f"voltkit: {kept} samples per channel kept, {lost} lost in {gaps}; largest queue "
            "backlog ", f" s of {queue} s\n"]


def cleared_once(trace):
    """A rule: every task created is cleared exactly once, last."""
    created = [line for line in trace if line.startswith("DAQmxCreateTask")]
    cleared = [line for line in trace if line.startswith("DAQmxClearTask(T1)")]
    if len(created) != 1 or cleared != ["DAQmxClearTask(T1) -> 0"] or trace[-1] != cleared[0]:
        return ["the task is not created once and cleared once, last:\n  " + "\n  ".join(trace)]
    return []


def csv_file(name, channels, rate, rows, low=-10.0, high=10.0, scans=None):
    """A result rule: the case's CSV file against the stand-in's waveform."""
    def rule(result: Result):
        path = result.folder / name
        if not path.exists():
            return [f"no file {name}"]
        return csv_faults(path.read_bytes(), result.wine, channels, rate, rows, low, high, scans)
    return rule


def csv_stdout(channels, rate, rows, low=-10.0, high=10.0):
    return lambda result: csv_faults(result.stdout, result.wine, channels, rate, rows, low, high)


def split_files(rows, per_file=None, most_bytes=None):
    """A result rule: run-0001.csv and on, each a whole CSV of its own,
    holding the run's `rows` between them in order, none twice, none
    missing; after `per_file` rows each, or each within `most_bytes`, and
    too full for the next file's first row."""
    def rule(result: Result):
        names = sorted(path.name for path in result.folder.glob("run-*.csv"))
        faults, start = [], 0
        whole_name = (result.folder / "run.csv").exists()
        if not names or whole_name:
            return [f"the files are {names}, and run.csv {'is' if whole_name else 'is not'} there"]
        files = [(result.folder / name).read_bytes() for name in names]
        for number, (name, data) in enumerate(zip(names, files), 1):
            if name != f"run-{number:04d}.csv":
                faults.append(f"file {number} is {name}")
            count = rows_of(data)
            last = number == len(files)
            faults += [f"{name}: {fault}" for fault in
                       csv_faults(data, result.wine, TWO, 1000.0, count,
                                  scans=range(start, start + count))]
            if per_file is not None and count != per_file and not last:
                faults.append(f"{name}: {count} rows, not {per_file}")
            if most_bytes is not None:
                if len(data) > most_bytes:
                    faults.append(f"{name}: {len(data)} bytes, beyond {most_bytes}")
                end = b"\r\n" if result.wine else b"\n"
                following = None if last else files[number].split(end)[1] + end
                if following is not None and len(data) + len(following) <= most_bytes:
                    faults.append(f"{name}: {len(data)} bytes, with room for the next row")
            start += count
        if start != rows:
            faults.append(f"{start} rows in {len(files)} files, expected {rows}")
        return faults
    return rule


def svg_file(name, *texts):
    """A result rule: the picture is well-formed XML holding the texts."""
    def rule(result: Result):
        path = result.folder / name
        try:
            ElementTree.parse(path)
        except (OSError, ElementTree.ParseError) as fault:
            return [f"{name}: {fault}"]
        content = path.read_text(encoding="utf-8")
        return [f"{name} lacks {text!r}" for text in texts if text not in content]
    return rule


def kept_rows(name, channels, rate, message):
    """A result rule: standard error says how many samples were kept, and
    the CSV holds exactly those rows, each the stand-in's."""
    def rule(result: Result):
        found = re.search(message, result.stderr.decode(errors="replace"))
        if found is None:
            return [f"standard error lacks {message!r}: {result.stderr!r}"]
        kept = int(found.group(1))
        return csv_faults((result.folder / name).read_bytes(), result.wine, channels, rate, kept)
    return rule


def no_file(name):
    return lambda result: [f"{name} exists"] if (result.folder / name).exists() else []


def stderr_matches(pattern):
    """A result rule: standard error is one line matching the pattern."""
    def rule(result: Result):
        text = result.stderr.decode(errors="replace")
        return [] if re.fullmatch(pattern + r"\r?\n", text) else [f"standard error {text!r}"]
    return rule


def card_calls(card, channel, read=0, config=0):
    """One reading's driver calls: register (the card gets ID 0), configure,
    read, release; the steps stop at the first failure, and the card is
    released."""
    calls = [f"D2K_Register_Card(5, {card}) -> 0", f"D2K_AI_CH_Config(0, {channel}, 1) -> {config}"]
    if config == 0:
        calls.append(f"D2K_AI_VReadChannel(0, {channel}, &) -> {read}")
    return calls + ["D2K_Release_Card(0) -> 0"]


def help_case(name, args, command):
    return Case(name, NO_INPUT, help_text(HELP[command]), trace=[], args=args)


def bad(name, args, fault, command="acquire", env=None):
    """A bad option: one line naming it and the usage hint, status 2, and
    not one driver call."""
    return Case(name, NO_INPUT, "", trace=[], args=args, status=2, env=env or {},
                stderr=[usage_fault(fault, command)])


DEVICE_QUERIES = [
    "DAQmxGetSysDevNames(NULL, 0) -> 5",
    'DAQmxGetSysDevNames(&, 5) -> 0 text="Dev1"',
    'DAQmxGetDevProductType("Dev1", NULL, 0) -> 14',
    'DAQmxGetDevProductType("Dev1", &, 14) -> 0 text="Simulated DAQ"',
    'DAQmxGetDevAIPhysicalChans("Dev1", NULL, 0) -> 79',
    'DAQmxGetDevAIPhysicalChans("Dev1", &, 79) -> 0 text="'
    + ", ".join(f"Dev1/ai{c}" for c in range(8)) + '"',
    'DAQmxGetDevAIMaxSingleChanRate("Dev1", &) -> 0 rate=250000',
]

ACQUIRE = ["acquire", "--channels", "Dev1/ai0:1", "--rate", "1000", "--samples", "5000"]
CONTINUOUS = ["acquire", "--channels", "Dev1/ai0:1", "--rate", "1000", "--continuous",
              "--duration", "2"]
TWO = ["Dev1/ai0", "Dev1/ai1"]
FOUR_DOWN = ["Dev1/ai3", "Dev1/ai2", "Dev1/ai1", "Dev1/ai0"]
NAMES_OUTSIDE_CODE_PAGE = "\u6d4b\u8bd5-\u03a9\u00e9"  # Chinese, Greek, Latin

CASES = [
    help_case("help", ["--help"], ""),
    help_case("help_short", ["-h"], ""),
    help_case("help_command", ["help"], ""),
    help_case("help_devices", ["devices", "--help"], "devices"),
    help_case("help_acquire", ["acquire", "--help"], "acquire"),
    help_case("help_acquire_short_among_others", ["acquire", "--rate", "x", "-h"], "acquire"),
    help_case("help_point", ["help", "point"], "point"),
    help_case("help_watch", ["watch", "--help"], "watch"),
    help_case("help_watch_among_others", ["watch", "--rate", "x", "-h"], "watch"),
    Case("version", NO_INPUT, f"voltkit {project_version()}\nWavegrab {project_version()}\n",
         trace=[], args=["--version"]),

    # devices
    # Wavegrab answers the size query with the whole list, then the list.
    Case("devices", NO_INPUT,
         "Dev1  Simulated DAQ  8 analog inputs (Dev1/ai0 to Dev1/ai7), up to 250000 S/s\n",
         trace=DEVICE_QUERIES * 2, args=["devices"]),
    Case("devices_two", NO_INPUT,
         "Dev1   Simulated DAQ  4 analog inputs (Dev1/ai0 to Dev1/ai3), up to 48000 S/s\n"
         "Lab12  USB-6009       16 analog inputs (Lab12/ai0 to Lab12/ai15), up to 48000 S/s\n",
         trace=None, args=["devices"],
         env={"NISIM_DEVICES": "Dev1:4,Lab12:16:USB-6009", "NISIM_RATE_MAX": "48000"}),
    Case("devices_none", NO_INPUT, "", trace=["DAQmxGetSysDevNames(NULL, 0) -> 1",
                                              'DAQmxGetSysDevNames(&, 1) -> 0 text=""'] * 2,
         args=["devices"], env={"NISIM_DEVICES": ""},
         stderr=["voltkit: the driver knows no devices\n"]),
    Case("devices_driver_error", NO_INPUT, "", trace=None, args=["devices"], status=1,
         env={"NISIM_FAIL": "DAQmxGetDevProductType=-200220"},
         stderr=["voltkit: DAQmxGetDevProductType: Device identifier is invalid.\n",
                 "Status Code: -200220\n"]),
    bad("devices_operand", ["devices", "Dev1"], "unexpected argument 'Dev1'", "devices"),

    # acquire: the example of the README, and the CSV's forms
    Case("acquire_example", NO_INPUT, "", trace=None,
         args=ACQUIRE + ["-o", "{dir}/run.csv", "--plot", "{dir}/run.svg"],
         checks=[task_calls("Dev1/ai0, Dev1/ai1", "1000", 5000)],
         results=[csv_file("run.csv", TWO, 1000.0, 5000),
                  svg_file("run.svg", ">Dev1/ai0</text>", ">Dev1/ai1</text>", ">time (s)<",
                           ">voltage (V)<", "range max 10 V", "range min -10 V")]),
    Case("acquire_one_channel_to_standard_output", NO_INPUT, None, trace=None,
         args=["acquire", "-c", "Dev1/ai0", "-r", "100", "-n", "50"],
         checks=[task_calls("Dev1/ai0", "100", 50)],
         results=[csv_stdout(["Dev1/ai0"], 100.0, 50)]),
    Case("acquire_four_channels_descending", NO_INPUT, None, trace=None,
         args=["acquire", "--channels=Dev1/ai3:0", "--rate=2000", "--samples=3000", "-o", "-"],
         checks=[task_calls("Dev1/ai3, Dev1/ai2, Dev1/ai1, Dev1/ai0", "2000", 3000)],
         results=[csv_stdout(FOUR_DOWN, 2000.0, 3000)]),
    Case("acquire_list_and_range", NO_INPUT, None, trace=None,
         args=["acquire", "--channels", "Dev1/ai0, Dev1/ai5", "--rate", "250", "--samples", "400",
               "--range", "-0.2,0.2"],
         checks=[task_calls("Dev1/ai0, Dev1/ai5", "250", 400, low="-0.2", high="0.2")],
         results=[csv_stdout(["Dev1/ai0", "Dev1/ai5"], 250.0, 400, -0.2, 0.2)]),
    Case("acquire_terminal_and_odd_rate", NO_INPUT, None, trace=None,
         args=["acquire", "-c", "Dev1/ai2", "-r", "3", "-n", "7", "--terminal", "diff"],
         checks=[task_calls("Dev1/ai2", "3", 7, terminal=10106)],
         results=[csv_stdout(["Dev1/ai2"], 3.0, 7)]),
    Case("acquire_names_outside_the_code_page", NO_INPUT, "", trace=None,
         folders=[NAMES_OUTSIDE_CODE_PAGE],
         args=["acquire", "-c", "Dev1/ai0", "-r", "10", "-n", "5",
               "-o", f"{{dir}}/{NAMES_OUTSIDE_CODE_PAGE}/{NAMES_OUTSIDE_CODE_PAGE}.csv",
               "--plot", f"{{dir}}/{NAMES_OUTSIDE_CODE_PAGE}/{NAMES_OUTSIDE_CODE_PAGE}.svg"],
         checks=[cleared_once],
         results=[csv_file(f"{NAMES_OUTSIDE_CODE_PAGE}/{NAMES_OUTSIDE_CODE_PAGE}.csv",
                           ["Dev1/ai0"], 10.0, 5),
                  svg_file(f"{NAMES_OUTSIDE_CODE_PAGE}/{NAMES_OUTSIDE_CODE_PAGE}.svg")]),
    # Without the card driver and Pointread, beside the program alone.
    Case("acquire_without_the_card_driver", NO_INPUT, None, trace=None, copies=ACQUIRE_FILES,
         args=["acquire", "-c", "Dev1/ai1", "-r", "50", "-n", "20"],
         checks=[cleared_once], results=[csv_stdout(["Dev1/ai1"], 50.0, 20)]),

    # acquire: the driver's failures, warnings and the time-out
    Case("acquire_refused_rate", NO_INPUT, "", trace=None, status=1,
         args=ACQUIRE + ["-o", "{dir}/run.csv", "--plot", "{dir}/run.svg"],
         env={"NISIM_RATE_MAX": "500"}, checks=[cleared_once],
         stderr=["voltkit: DAQmxStartTask: Requested value is not a supported value for this "
                 "property.\nFunction: DAQmxStartTask\nProperty: SampClk.Rate\n"
                 "Requested Value: 1000\nPossible Values: 1 to 500\n",
                 "Status Code: -200077\n"],
         results=[csv_file("run.csv", TWO, 1000.0, 0),
                  svg_file("run.svg", ">stopped after 0 of 5000 samples<")]),
    Case("acquire_read_error_keeps_whole_rows", NO_INPUT, "", trace=None, status=1,
         args=ACQUIRE + ["-o", "{dir}/run.csv", "--plot", "{dir}/run.svg"],
         env={"NISIM_FAIL": "DAQmxReadAnalogF64=-200279@4"}, checks=[cleared_once],
         stderr=["voltkit: DAQmxReadAnalogF64: ", "Status Code: -200279\n"],
         results=[lambda r: [] if 0 < rows_of((r.folder / "run.csv").read_bytes()) < 5000
                  else ["the rows before the error are not all there, or more"],
                  lambda r: csv_faults((r.folder / "run.csv").read_bytes(), r.wine, TWO, 1000.0,
                                       None),
                  svg_file("run.svg", "stopped after ")]),
    Case("acquire_warning", NO_INPUT, "", trace=None,
         args=ACQUIRE + ["-o", "{dir}/run.csv"],
         env={"NISIM_FAIL": "DAQmxReadAnalogF64=200013@2"}, checks=[cleared_once],
         stderr=["voltkit: warning: DAQmxReadAnalogF64: ", "Status Code: 200013\n"],
         results=[csv_file("run.csv", TWO, 1000.0, 5000)]),
    # A read that succeeds without a sample ends the run; a driver without
    # an error text is told by its status.
    Case("acquire_read_without_samples", NO_INPUT, "", trace=None, status=1,
         args=ACQUIRE + ["-o", "{dir}/run.csv"],
         env={"NISIM_SHORT_READ": "0"}, checks=[cleared_once],
         stderr=["voltkit: DAQmxReadAnalogF64: the driver reported success but delivered no "
                 "samples (0 of 5000 per channel read)\n"],
         results=[stderr_matches(r"voltkit: DAQmxReadAnalogF64: the driver reported success "
                                 r"but delivered no samples \(0 of 5000 per channel read\)"),
                  csv_file("run.csv", TWO, 1000.0, 0)]),
    Case("acquire_error_without_driver_text", NO_INPUT, "", trace=None, status=1,
         args=ACQUIRE + ["-o", "{dir}/run.csv"],
         env={"NISIM_FAIL": "DAQmxStartTask=-200279,DAQmxGetExtendedErrorInfo=-200604"},
         checks=[cleared_once],
         stderr=["voltkit: DAQmxStartTask: status -200279 (the driver gave no text)\n"],
         results=[stderr_matches(r"voltkit: DAQmxStartTask: status -200279 "
                                 r"\(the driver gave no text\)"),
                  csv_file("run.csv", TWO, 1000.0, 0)]),
    Case("acquire_timeout_real_time", NO_INPUT, "", trace=None, status=1,
         args=["acquire", "-c", "Dev1/ai0", "-r", "100", "-n", "1000", "--timeout", "0.3",
               "-o", "{dir}/run.csv"],
         env={"NISIM_VIRTUAL_TIME": None}, checks=[cleared_once],
         stderr=["voltkit: timed out after 0.3 s; "],
         results=[kept_rows("run.csv", ["Dev1/ai0"], 100.0,
                            r"voltkit: timed out after 0\.3 s; (\d+) of 1000 samples kept\r?\n")]),

    # In the stand-in's virtual time the clock stands still: the samples read
    # tell how long the run has taken, as Wavegrab's whole-run time-out counts.
    Case("acquire_timeout_virtual_time", NO_INPUT, "", trace=None, status=1,
         args=["acquire", "-c", "Dev1/ai0", "-r", "100", "-n", "1000", "--timeout", "0.5",
               "-o", "{dir}/run.csv"],
         checks=[cleared_once],
         stderr=["voltkit: timed out after 0.5 s; 50 of 1000 samples kept\n"],
         results=[csv_file("run.csv", ["Dev1/ai0"], 100.0, 50)]),

    # acquire without end: --duration in the task's (here virtual) time ends
    # it after ceil(D x R) samples per channel; --timeout, when given, bounds
    # the whole run, which has no count to be kept of.
    Case("acquire_continuous_duration", NO_INPUT, "", trace=None,
         args=["acquire", "-c", "Dev1/ai0:1", "-r", "1000", "--continuous", "--duration", "0.25",
               "-o", "{dir}/run.csv"],
         checks=[cleared_once, delivered(250)], stderr=summary(250),
         results=[csv_file("run.csv", TWO, 1000.0, 250)]),
    # Its queue holds the whole run (300 pieces of one sample), so a writer
    # thread that the machine runs late never finds the queue full.
    Case("acquire_continuous_duration_in_minutes", NO_INPUT, None, trace=None,
         args=["acquire", "-c", "Dev1/ai3", "-r", "10", "--continuous", "--duration", "0.5m",
               "--on-overrun", "continue", "--queue", "60s"],
         checks=[cleared_once, delivered(300)], stderr=summary(300, queue="60"),
         results=[csv_stdout(["Dev1/ai3"], 10.0, 300)]),
    Case("acquire_continuous_duration_rounds_up", NO_INPUT, None, trace=None,
         args=["acquire", "-c", "Dev1/ai0", "-r", "3", "--continuous", "--duration", "0.5s"],
         checks=[cleared_once, delivered(2)], stderr=summary(2),
         results=[csv_stdout(["Dev1/ai0"], 3.0, 2)]),
    Case("acquire_continuous_timeout", NO_INPUT, "", trace=None, status=1,
         args=["acquire", "-c", "Dev1/ai0", "-r", "100", "--continuous", "--timeout", "0.5",
               "-o", "{dir}/run.csv"],
         checks=[cleared_once],
         stderr=["voltkit: timed out after 0.5 s; 50 samples kept\n"] + summary(50),
         results=[csv_file("run.csv", ["Dev1/ai0"], 100.0, 50)]),
    # The driver's faults in a run without end: a gap gone over (its samples
    # lost, the time column jumping, status 3), a gap that ends the run by
    # the default setting, a device unplugged; every row before them kept.
    Case("acquire_continuous_gap_gone_over", NO_INPUT, "", trace=None, status=3,
         args=CONTINUOUS + ["--on-overrun", "continue", "-o", "{dir}/run.csv"],
         env={"NISIM_OVERFLOW_AFTER": "500:300"}, checks=[cleared_once],
         stderr=["voltkit: warning: Wavegrab: 300 samples per channel lost after sample 500 ("]
         + summary(1700, 300, "1 gap"),
         results=[csv_file("run.csv", TWO, 1000.0, 1700,
                           scans=list(range(500)) + list(range(800, 2000)))]),
    Case("acquire_continuous_gap_ends_the_run", NO_INPUT, "", trace=None, status=1,
         args=CONTINUOUS + ["-o", "{dir}/run.csv"],
         env={"NISIM_OVERFLOW_AFTER": "500:300"}, checks=[cleared_once],
         stderr=["voltkit: DAQmxReadAnalogF64: ", "Status Code: -200279\n"] + summary(500),
         results=[csv_file("run.csv", TWO, 1000.0, 500)]),
    Case("acquire_continuous_device_unplugged", NO_INPUT, "", trace=None, status=1,
         args=CONTINUOUS + ["--on-overrun", "continue", "-o", "{dir}/run.csv"],
         env={"NISIM_UNPLUG_AFTER": "1234"},
         stderr=["voltkit: DAQmxReadAnalogF64: ", "Status Code: -50405\n",
                 "voltkit: device lost after 1234 samples\n"] + summary(1234),
         results=[csv_file("run.csv", TWO, 1000.0, 1234)]),
    # The picture of a run without end: with a duration as a finite run's;
    # without one its span doubling as the run outgrows it.
    Case("acquire_continuous_plot_of_a_duration", NO_INPUT, "", trace=None,
         args=CONTINUOUS + ["-o", "{dir}/run.csv", "--plot", "{dir}/run.svg"],
         checks=[cleared_once], stderr=summary(2000),
         results=[csv_file("run.csv", TWO, 1000.0, 2000),
                  svg_file("run.svg", ">Dev1/ai0</text>", ">Dev1/ai1</text>", ">2.0<")]),
    Case("acquire_continuous_plot_without_end", NO_INPUT, "", trace=None, status=1,
         args=["acquire", "-c", "Dev1/ai0", "-r", "1000", "--continuous", "--timeout", "3",
               "-o", "{dir}/run.csv", "--plot", "{dir}/run.svg"],
         checks=[cleared_once],
         stderr=["voltkit: timed out after 3 s; 3000 samples kept\n"] + summary(3000),
         results=[csv_file("run.csv", ["Dev1/ai0"], 1000.0, 3000),
                  svg_file("run.svg", ">Dev1/ai0</text>", ">4<")]),
    # A run without end in files one after another, after a time or before
    # a size; a split that does not parse, that no file could take, or that
    # would split every piece, refused before any driver call.
    Case("acquire_continuous_split_by_time", NO_INPUT, "", trace=None,
         args=CONTINUOUS + ["-o", "{dir}/run.csv", "--split", "0.7s"],
         checks=[cleared_once], stderr=summary(2000),
         results=[split_files(2000, per_file=700)]),
    Case("acquire_continuous_split_by_size", NO_INPUT, "", trace=None,
         args=CONTINUOUS + ["-o", "{dir}/run.csv", "--split", "20KiB"],
         checks=[cleared_once], stderr=summary(2000),
         results=[split_files(2000, most_bytes=20480)]),
    bad("split_of_standard_output", CONTINUOUS + ["-o", "-", "--split", "10m"],
        "--split needs --output FILE: standard output cannot be split"),
    bad("split_without_a_unit", CONTINUOUS + ["-o", "{dir}/run.csv", "--split", "100"],
        "--split '100' is not a time with s, m or h (10m) nor a size with kB, MB, GB, KiB, MiB "
        "or GiB (100MB)"),
    bad("split_of_a_finite_run", ACQUIRE + ["-o", "{dir}/run.csv", "--split", "1h"],
        "--split is for a run without end (--continuous)"),
    bad("split_shorter_than_a_piece", CONTINUOUS + ["-o", "{dir}/run.csv", "--split", "0.05s"],
        "--split is shorter than one piece of the run (100 samples)"),
    bad("split_smaller_than_a_piece", CONTINUOUS + ["-o", "{dir}/run.csv", "--split", "4kB"],
        "--split is smaller than one piece of the run (up to 7726 bytes)"),
    bad("continuous_with_samples", ACQUIRE + ["--continuous"],
        "--continuous and --samples exclude each other: a run without end has no count"),
    bad("duration_of_a_finite_run", ACQUIRE + ["--duration", "10s"],
        "--duration is for a run without end (--continuous)"),
    bad("on_overrun_of_a_finite_run", ACQUIRE + ["--on-overrun", "continue"],
        "--on-overrun is for a run without end (--continuous)"),
    bad("duration_in_days", ["acquire", "-c", "Dev1/ai0", "-r", "10", "--continuous",
                             "--duration", "2d"],
        "--duration '2d' is not a time above 0 such as 90, 90s, 15m or 2.5h, nor none"),
    bad("continuous_without_samples_or_continuous", ["acquire", "-c", "Dev1/ai0", "-r", "10"],
        "--samples is missing"),

    # acquire: files that cannot be written, before any driver call
    Case("acquire_output_in_missing_folder", NO_INPUT, "", trace=[], status=1,
         args=ACQUIRE + ["-o", "{dir}/missing/run.csv"],
         stderr=["voltkit: cannot open '", "run.csv': No such file or directory\n"]),
    Case("acquire_plot_in_missing_folder", NO_INPUT, "", trace=[], status=1,
         args=ACQUIRE + ["-o", "{dir}/run.csv", "--plot", "{dir}/missing/run.svg"],
         stderr=["voltkit: cannot open '", "run.svg': No such file or directory\n"]),
    Case("acquire_full_disk", NO_INPUT, "", trace=[], status=1,
         args=ACQUIRE + ["-o", "/dev/full"],
         stderr=["voltkit: cannot write '/dev/full': No space left on device\n"]),

    # Bad options: each named, nothing asked of the driver.
    Case("output_and_plot_one_file", NO_INPUT, "", trace=[], status=2,
         args=ACQUIRE + ["-o", "{dir}/run.csv", "--plot", "{dir}/./run.csv"],
         stderr=["voltkit: --output '", "run.csv' and --plot '",
                 "run.csv' name one file\n" + usage_fault("", "acquire").split("\n", 1)[1]],
         results=[no_file("run.csv")]),
    bad("output_empty", ACQUIRE + ["-o", ""], "--output '' names no file"),
    bad("plot_empty", ACQUIRE + ["--plot="], "--plot '' names no file"),
    bad("no_command", [], "a command is missing", ""),
    bad("unknown_command", ["aquire"], "unknown command 'aquire'", ""),
    bad("unknown_tool_option", ["--verbose"], "unknown option '--verbose'", ""),
    bad("help_for_nothing", ["help", "plot"], "no help for 'plot'", ""),
    bad("rate_not_a_number", ACQUIRE + ["--rate", "abc"],
        "--rate 'abc' is not a number of samples per second above 0"),
    bad("rate_zero", ACQUIRE + ["--rate=0"],
        "--rate '0' is not a number of samples per second above 0"),
    bad("samples_negative", ACQUIRE + ["--samples", "-3"],
        "--samples '-3' is not a whole number from 1 to 2147483647"),
    bad("samples_too_many", ACQUIRE + ["-n", "2147483648"],
        "--samples '2147483648' is not a whole number from 1 to 2147483647"),
    bad("range_reversed", ACQUIRE + ["--range", "5,-5"],
        "--range '5,-5' is not MIN,MAX in volts with MIN below MAX"),
    bad("terminal_unknown", ACQUIRE + ["--terminal", "single"],
        "--terminal 'single' is not one of default, rse, nrse, diff, pseudodiff"),
    bad("timeout_negative", ACQUIRE + ["--timeout", "-2"],
        "--timeout '-2' is not a number of seconds from 0, nor none"),
    bad("unknown_option", ACQUIRE + ["--rat", "5"], "unknown option '--rat'"),
    bad("unknown_short_option", ACQUIRE + ["-x"], "unknown option '-x'"),
    bad("missing_value", ACQUIRE + ["--plot"], "option '--plot' needs a value"),
    bad("flag_with_value", ACQUIRE + ["--help=yes"], "option '--help' takes no value"),
    bad("operand", ACQUIRE + ["run.csv"], "unexpected argument 'run.csv'"),
    bad("missing_channels", ["acquire", "--rate", "10", "--samples", "5"],
        "--channels is missing"),
    bad("missing_samples", ["acquire", "-c", "Dev1/ai0", "-r", "10"], "--samples is missing"),
    bad("channels_unparsable", ["acquire", "-c", "Dev1/aiX", "-r", "10", "-n", "5"],
        "--channels 'Dev1/aiX' is not a channel list such as Dev1/ai0, Dev1/ai0:3 or "
        "\"Dev1/ai0, Dev1/ai2\""),
    # watch takes acquire's options of the channels, the rate, the range and
    # the terminal configuration, and no other.
    bad("watch_missing_rate", ["watch", "-c", "Dev1/ai0"], "--rate is missing", "watch"),
    bad("watch_rate_zero", ["watch", "-c", "Dev1/ai0", "-r", "0"],
        "--rate '0' is not a number of samples per second above 0", "watch"),
    bad("watch_samples", ["watch", "-c", "Dev1/ai0", "-r", "10", "-n", "5"],
        "unknown option '-n'", "watch"),
    bad("watch_output", ["watch", "-c", "Dev1/ai0", "-r", "10", "-o", "run.csv"],
        "unknown option '-o'", "watch"),
    bad("watch_channels_unparsable", ["watch", "-c", "Dev1/aiX", "-r", "10"],
        "--channels 'Dev1/aiX' is not a channel list such as Dev1/ai0, Dev1/ai0:3 or "
        "\"Dev1/ai0, Dev1/ai2\"", "watch"),
    # point
    Case("point", NO_INPUT, "-7.006105006105006\n", trace=card_calls(0, 3),
         args=["point", "--card", "0", "--channel", "3"]),
    Case("point_other_card_and_channel", NO_INPUT, "-8.998778998778999\n",
         trace=card_calls(7, 0),
         args=["point", "--card=7", "--channel=0"], env={"D2KSIM_CARDS": "7"}),
    Case("point_no_such_card", NO_INPUT, "", trace=["D2K_Register_Card(5, 0) -> -2"], status=1,
         args=["point", "--card", "0", "--channel", "3"], env={"D2KSIM_CARDS": "1"},
         stderr=["voltkit: D2K_Register_Card failed with status -2\n"]),
    Case("point_no_such_channel", NO_INPUT, "", trace=card_calls(0, 64, config=-6), status=1,
         args=["point", "--card", "0", "--channel", "64"],
         stderr=["voltkit: D2K_AI_CH_Config failed with status -6\n"]),
    Case("point_read_fails", NO_INPUT, "", trace=card_calls(0, 1, read=-15), status=1,
         args=["point", "--card", "0", "--channel", "1"],
         env={"D2KSIM_FAIL": "D2K_AI_VReadChannel=-15"},
         stderr=["voltkit: D2K_AI_VReadChannel failed with status -15\n"]),
    Case("point_beside_the_program", NO_INPUT, "-7.006105006105006\n", trace=card_calls(0, 3),
         copies=ACQUIRE_FILES + POINT_FILES, args=["point", "--card", "0", "--channel", "3"]),
    Case("point_without_pointread", NO_INPUT, "", trace=[], status=1, copies=ACQUIRE_FILES,
         args=["point", "--card", "0", "--channel", "3"], stderr=["voltkit: cannot load "],
         results=[stderr_matches(
             r"voltkit: cannot load (libpointread\.so\.1|Pointread\.dll): .+")]),
    bad("point_card_too_big", ["point", "--card", "65536", "--channel", "0"],
        "--card '65536' is not a whole number from 0 to 65535", "point"),
    bad("point_missing_channel", ["point", "--card", "0"], "--channel is missing", "point"),

    bad("channels_empty", ["acquire", "-c", "", "-r", "10", "-n", "5"],
        "--channels '' is not a channel list such as Dev1/ai0, Dev1/ai0:3 or "
        "\"Dev1/ai0, Dev1/ai2\""),
]

if __name__ == "__main__":
    run(CASES, VOLTKIT)
