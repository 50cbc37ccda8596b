#!/usr/bin/env python3
"""The Windows programs in wine's own console show their Chinese text
readably: each runs interactively in a tmux pane under a zh_CN.UTF-8 locale
(wine's console code page is then 936), is answered with typed keys, and the
pane's text, decoded as UTF-8, must be the dialogue as an operator sees it.

  wine_console.py --bin DIR --wine RUNNER --locpath DIR --program NAME

`--locpath` holds the zh_CN.UTF-8 locale (tools/utf8-locales makes it).
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Sequence, Tuple

import grabtest_transcripts as grabtest
import voltburst_transcripts as voltburst
from kit_support import environment_without_standin_settings, report

# Longest wait for the screen to show what the program should do; the first
# start of wine in a prefix takes several seconds.
WAIT_SECONDS = 90.0
POLL_SECONDS = 0.1
LOCALE = "zh_CN.UTF-8"


@dataclass(frozen=True)
class Dialogue:
    """A program, the keys typed once the screen shows each text (in this
    order), and the whole screen expected once the program has ended."""

    exe: str
    answers: Sequence[Tuple[str, str]]
    screen: str


DIALOGUES = {
    "voltburst": Dialogue(
        exe="VoltBurst.exe",
        answers=(("输入采样率：", "1000"), ("输入每通道要获取数据样本数：", "100"),
                 ("按回车键退出程序", "")),
        # Each answer's Enter ends its line on the screen, as it does at the
        # exit prompt.
        screen=("输入采样率：1000\n输入每通道要获取数据样本数：100\n"
                + voltburst.acquired(100) + voltburst.EXIT_PROMPT),
    ),
    "grabtest": Dialogue(
        exe="Grabtest.exe",
        answers=(("输入采样率:", "1000"), ("输入获取样本数:", "5")),
        screen="输入采样率:1000\n输入获取样本数:5\n" + grabtest.listing(1000.0, 5, 5),
    ),
}


class Failure(Exception):
    pass


def zombie_status(pid: str):
    """The exit status of an ended, unreaped process (from /proc/PID/stat,
    whose last field is the status as waitpid gives it); None otherwise."""
    try:
        stat = Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return None
    fields = stat[stat.rindex(")") + 2:].split()
    if fields[0] != "Z":
        return None
    status = int(fields[-1])
    return os.waitstatus_to_exitcode(status) if status & 0x7F == 0 else 128 + (status & 0x7F)


class Pane:
    """One tmux server of its own, with one pane running the program."""

    def __init__(self, folder: Path, env: dict, command: Sequence[str], cwd: Path):
        # A folder of its own for every pane: kill-server returns before the
        # server has gone, and a new server on the same socket would meet the
        # ending one ("server exited unexpectedly").
        own = Path(tempfile.mkdtemp(prefix="tmux-", dir=folder))
        self._socket = str(own / "tmux.socket")
        self._env = env
        config = own / "tmux.conf"
        # A pane that has ended keeps its text and tells its exit status.
        config.write_text("set -g remain-on-exit on\n")
        self._tmux("-f", str(config), "new-session", "-d", "-x", "120", "-y", "40",
                   "-c", str(cwd), *command)

    def _tmux(self, *args: str) -> str:
        run = subprocess.run(["tmux", "-u", "-S", self._socket, *args], env=self._env,
                             capture_output=True, timeout=30)
        if run.returncode != 0:
            raise Failure(f"tmux {' '.join(args)}: {run.stderr.decode(errors='replace')}")
        return run.stdout.decode("utf-8", errors="replace")

    def text(self) -> str:
        """The pane's lines, scrolled-off ones too, without the note of a
        dead pane and the blank rest of the screen."""
        lines = self._tmux("capture-pane", "-p", "-S", "-", "-E", "-").splitlines()
        lines = [line for line in lines if not line.startswith("Pane is dead")]
        return "\n".join(lines).rstrip("\n")

    def exit_status(self):
        # The status is empty while the program runs, and for a moment after
        # tmux has marked the pane dead: not known yet in either case. Now
        # and then tmux 3.3a leaves the ended program unreaped, a zombie,
        # and the status empty for good: the system then still has it.
        shown = self._tmux("display-message", "-p", "#{pane_dead}:#{pane_dead_status}:#{pane_pid}")
        dead, status, pid = shown.strip().split(":")
        if dead != "1":
            return None
        return int(status) if status else zombie_status(pid)

    def press(self, key: str) -> None:
        """One key by its tmux name ("C-c")."""
        self._tmux("send-keys", key)

    def type(self, keys: str) -> None:
        if keys:
            self._tmux("send-keys", "-l", keys)
        self._tmux("send-keys", "Enter")

    def wait_for(self, what: str, condition: Callable[[], bool]) -> None:
        deadline = time.monotonic() + WAIT_SECONDS
        while not condition():
            ended = self.exit_status() is not None
            # The program may have ended, showing it, since the last look.
            if ended and condition():
                return
            if ended or time.monotonic() > deadline:
                when = "before the program ended" if ended else f"within {WAIT_SECONDS:g} s"
                raise Failure(f"the screen never showed {what} {when}; it shows:\n{self.text()}")
            time.sleep(POLL_SECONDS)

    def close(self) -> None:
        subprocess.run(["tmux", "-S", self._socket, "kill-server"], env=self._env,
                       capture_output=True, timeout=30)


def environment(locpath: str) -> dict:
    env = environment_without_standin_settings(also=("LC_", "LANG"))
    env.update(LANG=LOCALE, LC_ALL=LOCALE, LOCPATH=locpath, NISIM_VIRTUAL_TIME="1",
               TERM=env.get("TERM", "xterm"))
    return env


def without_echo_twice(screen: str, answers: Sequence[Tuple[str, str]]) -> str:
    """The screen with each answer shown once. Keys typed before wine's console
    has taken the terminal over are echoed by the terminal and again by wine
    (seen as "1000" twice after the prompt): that is the terminal's doing, not
    the program's output, which the comparison is about."""
    for prompt, keys in answers:
        if keys:
            screen = re.sub(re.escape(prompt) + "(?:" + re.escape(keys) + ")+",
                            lambda _: prompt + keys, screen)
    return screen


def answer_dialogue(pane: Pane, dialogue: Dialogue,
                    screen_of: Callable[[str], str] = lambda screen: screen) -> None:
    """Types each answer at its prompt, waits for the program's end and
    compares the screen (as `screen_of` makes it) and the exit status; the
    pane is closed on every path."""
    try:
        for text, keys in dialogue.answers:
            pane.wait_for(repr(text), lambda: text in pane.text())
            pane.type(keys)
        pane.wait_for("the program's end", lambda: pane.exit_status() is not None)
        screen = screen_of(pane.text())
        expected = dialogue.screen.rstrip("\n")
        if screen != expected:
            raise Failure(f"the screen shows:\n{screen}\n--- instead of:\n{expected}")
        if pane.exit_status() != 0:
            raise Failure(f"exit status {pane.exit_status()}, expected 0")
    finally:
        pane.close()


def run_dialogue(dialogue: Dialogue, bin_dir: Path, wine: str, locpath: str) -> None:
    with tempfile.TemporaryDirectory(prefix="wine-console-") as folder:
        pane = Pane(Path(folder), environment(locpath), [wine, dialogue.exe], bin_dir)
        answer_dialogue(pane, dialogue,
                        lambda screen: without_echo_twice(screen, dialogue.answers))


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", type=Path, required=True)
    ap.add_argument("--wine", required=True)
    ap.add_argument("--locpath", required=True)
    ap.add_argument("--program", choices=sorted(DIALOGUES), required=True)
    args = ap.parse_args()
    try:
        run_dialogue(DIALOGUES[args.program], args.bin, args.wine, args.locpath)
        faults = []
    except Failure as failure:
        faults = [f"{args.program}: {failure}"]
    return report(faults, f"{args.program}: the screen shows the dialogue")


if __name__ == "__main__":
    sys.exit(main())
