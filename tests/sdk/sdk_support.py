"""What the SDK's consumer tests share: unpacking a release package into a
temporary folder, running the tools and programs, what the examples must
print and which driver calls they must make.

The expected values are the stand-ins' documented waveforms, computed by the
kit's other tests' own Python models, not by the kit's code.
"""
import contextlib
import os
import re
import subprocess
import tarfile
import tempfile
import zipfile
from pathlib import Path

from grabtest_transcripts import acquired, sample
from pointread_ctypes import simulated_reading

# What both examples do: ten samples at 1000 S/s, one reading of channel 3
# of card 0.
EXAMPLE_RATE = 1000.0
EXAMPLE_SAMPLES = 10
EXAMPLE_CARD, EXAMPLE_CHANNEL = 0, 3


def unpack(archive: Path, into: Path) -> Path:
    """Unpacks the package; returns its one top folder."""
    if archive.suffix == ".zip":
        with zipfile.ZipFile(archive) as z:
            z.extractall(into)
    else:
        with tarfile.open(archive) as t:
            t.extractall(into)
    tops = list(into.iterdir())
    if len(tops) != 1 or not tops[0].is_dir():
        raise SystemExit(f"{archive.name}: expected one top folder, found {tops}")
    return tops[0]


@contextlib.contextmanager
def unpacked(archive: Path):
    """A temporary work folder and the package unpacked in it."""
    with tempfile.TemporaryDirectory() as temp:
        work = Path(temp)
        yield work, unpack(archive, work / "unpacked")


def check_headers_as_cxx(compile_only: list, work: Path, env=None) -> None:
    """Both public headers in one C++ translation unit, compiled with
    `compile_only` (a compiler and its flags, without the source)."""
    source = work / "headers.cpp"
    source.write_text('#include "wavegrab.h"\n#include "pointread.h"\n')
    run([*compile_only, "-fsyntax-only", source], env=env)


def run(command, env=None, cwd=None) -> str:
    """Runs a step; a failing one ends the test with its output."""
    shown = " ".join(str(c) for c in command)
    done = subprocess.run([str(c) for c in command], env=env, cwd=cwd, capture_output=True,
                          text=True, timeout=300)
    if done.returncode != 0:
        raise SystemExit(f"failed ({done.returncode}): {shown}\n{done.stdout}{done.stderr}")
    return done.stdout


def simulation_environment(folder: Path, windows: bool) -> dict:
    """The stand-ins' settings for one run: virtual time, card 0, fresh traces
    (as Windows paths under wine)."""
    env = dict(os.environ)
    for name in list(env):
        if name.startswith(("NISIM_", "D2KSIM_")):
            del env[name]
    env["NISIM_VIRTUAL_TIME"] = "1"
    env["D2KSIM_CARDS"] = str(EXAMPLE_CARD)
    env["NISIM_TRACE"] = windows_path(folder / "nisim.trace") if windows else str(
        folder / "nisim.trace")
    env["D2KSIM_TRACE"] = windows_path(folder / "d2ksim.trace") if windows else str(
        folder / "d2ksim.trace")
    return env


def windows_path(path: Path) -> str:
    """The path as wine's drive Z: shows the Linux root."""
    return "Z:" + str(path).replace("/", "\\")


def one_point_calls(card: int, channel: int) -> list:
    """AI_OnePoint's driver calls on a card the stand-in registers as ID 0."""
    return [f"D2K_Register_Card(5, {card}) -> 0", f"D2K_AI_CH_Config(0, {channel}, 1) -> 0",
            f"D2K_AI_VReadChannel(0, {channel}, &) -> 0", "D2K_Release_Card(0) -> 0"]


def check_traces(folder: Path, samples: int, faults: list, who: str, then=()) -> None:
    """The acquisition and the reading, as the stand-ins traced them; `then`:
    the acquisition driver's calls after the acquisition's."""
    wanted = {
        "nisim.trace": [*acquired("1000", samples, samples), *then],
        "d2ksim.trace": one_point_calls(EXAMPLE_CARD, EXAMPLE_CHANNEL),
    }
    for name, lines in wanted.items():
        trace = folder / name
        found = trace.read_text().splitlines() if trace.exists() else ["(no trace)"]
        if found != lines:
            faults.append(f"{who}: {name}:\n  " + "\n  ".join(found) + "\nexpected\n  " +
                          "\n  ".join(lines))


def example_lines(card_driver: bool) -> list:
    """What both examples print after the status line, values at six
    decimals; without the card driver the reading's line only names the
    library not loaded."""
    lines = (["VoltBurst: 10 samples of Dev1/ai0 at 1000 S/s"] +
             [f"  {k} {sample(k, EXAMPLE_RATE):.6f} V" for k in range(EXAMPLE_SAMPLES)] +
             ["VoltBurstResult: 0"])
    if card_driver:
        lines.append(f"AI_OnePoint(card {EXAMPLE_CARD}, channel {EXAMPLE_CHANNEL}): 1, "
                     f"{simulated_reading(EXAMPLE_CHANNEL, 0):.6f} V")
    return lines


def check_example_output(text: str, faults: list, who: str) -> None:
    """The lines both examples print."""
    lines = text.splitlines()
    wanted = example_lines(card_driver=True)
    if not lines or not re.fullmatch(r"LVDLLStatus: 0 \(.*\)", lines[0]) or lines[1:] != wanted:
        faults.append(f"{who} printed:\n{text}expected a ready status, then\n" +
                      "\n".join(wanted))


def check_example_without_card_driver(returncode: int, text: str, faults: list,
                                      who: str) -> None:
    """The C example where the card driver is missing: it starts, acquires,
    says that Pointread did not load and ends with 1."""
    lines = text.splitlines()
    wanted = example_lines(card_driver=False)
    if (returncode != 1 or not lines or not re.fullmatch(r"LVDLLStatus: 0 \(.*\)", lines[0])
            or lines[1:-1] != wanted
            or not re.fullmatch(r"AI_OnePoint: \S*ointread\S* not loaded \(.+\)", lines[-1])):
        faults.append(f"{who} without the card driver ended with {returncode} and printed:\n"
                      f"{text}expected 1, a ready status, then\n" + "\n".join(wanted) +
                      "\nand that Pointread was not loaded")


def imported_names(binary: Path) -> dict:
    """The functions a Windows binary imports by name, per DLL (lower case)."""
    dump = run(["llvm-readobj", "--coff-imports", binary])
    imports, dll = {}, None
    for line in dump.splitlines():
        line = line.strip()
        if line.startswith("Name: ") and line.endswith((".dll", ".DLL")):
            dll = line[6:].lower()
            imports[dll] = set()
        elif line.startswith("Symbol: ") and dll is not None:
            imports[dll].add(line[8:].split(" ")[0])
    return imports


def readme_commands(readme: Path, prompt: str) -> list:
    """The commands README.txt shows, in order: its lines indented by four
    blanks and starting with `prompt` ("$ " for a shell, "> " for a Windows
    Command Prompt), without it."""
    marker = "    " + prompt
    return [line[len(marker):].strip() for line in readme.read_text(encoding="utf-8-sig")
            .splitlines() if line.startswith(marker)]


def glibc_needed(binary: Path) -> tuple:
    """The newest glibc symbol version an ELF file asks for, as numbers."""
    dump = run(["objdump", "-T", binary])
    versions = {tuple(int(part) for part in found.split("."))
                for found in re.findall(r"\bGLIBC_([0-9.]+[0-9])\b", dump)}
    return max(versions, default=(0,))


def is_elf(path: Path) -> bool:
    with open(path, "rb") as f:
        return f.read(4) == b"\x7fELF"


def run_paths(binary: Path) -> list:
    """The RPATH and RUNPATH entries of an ELF file."""
    dump = run(["readelf", "-d", binary])
    return [entry for found in re.findall(r"\((?:RPATH|RUNPATH)\)\s+Library r\w*path: \[(.*)\]",
                                          dump) for entry in found.split(":")]


# What README.txt has the command-line tool do, and what it must give then.
CLI_CHANNELS = ("Dev1/ai0", "Dev1/ai1")
CLI_SAMPLES = 100


def check_cli_output(arguments: list, output: str, folder: Path, faults: list) -> None:
    """`voltkit devices`, `point` and `acquire ... -o run.csv --plot run.svg`
    as README.txt runs them from the package's folder (`folder`)."""
    who = "voltkit " + " ".join(arguments)
    if arguments[0] == "devices":
        if not output.startswith("Dev1 "):
            faults.append(f"{who} printed {output!r}, not device Dev1")
    elif arguments[0] == "point":
        if output.strip() != repr(simulated_reading(3, 0)):
            faults.append(f"{who} printed {output!r}, not {simulated_reading(3, 0)!r}")
    elif arguments[0] == "acquire":
        rows = (folder / "run.csv").read_text().splitlines()
        if rows[:1] != ["time_s," + ",".join(CLI_CHANNELS)] or len(rows) != CLI_SAMPLES + 1:
            faults.append(f"{who}: run.csv holds {rows[:2]}... ({len(rows)} lines)")
        if "<svg" not in (folder / "run.svg").read_text():
            faults.append(f"{who}: run.svg is no SVG picture")


def check_changelog(text: str, version: str, faults: list) -> None:
    """CHANGELOG.md's versions, newest first: this one, down to 1.0.0."""
    headings = re.findall(r"^## (\S+)$", text, re.MULTILINE)
    if headings[:1] != [version] or headings[-1:] != ["1.0.0"]:
        faults.append(f"CHANGELOG.md's versions are {headings}: not {version} first, 1.0.0 last")
