#!/usr/bin/env python3
"""The native programs on a UTF-8 terminal through the converters README.md
offers for their GBK text, luit and the kit's relay tools/gbk-console: each
runs interactively in a tmux pane under C.UTF-8, is answered with typed
keys, and the pane must show the dialogue as an operator reads it (the same
screen as in wine's console).

  gbk_terminal.py --bin DIR --source DIR --relay luit|gbk-console --program NAME
"""

import argparse
import sys
import tempfile
from pathlib import Path

from kit_support import environment_without_standin_settings, report
from wine_console import DIALOGUES, Failure, Pane, answer_dialogue

LOCALE = "C.UTF-8"


def relay_command(relay: str, source: Path) -> list:
    """How README.md runs a program through the relay."""
    if relay == "luit":
        return ["luit", "-encoding", "GBK"]
    return [str(source.resolve() / "tools" / "gbk-console")]


def run_dialogue(program: str, command: list, bin_dir: Path) -> None:
    dialogue = DIALOGUES[program]
    env = environment_without_standin_settings(also=("LC_", "LANG"))
    env.update(LANG=LOCALE, LC_ALL=LOCALE, NISIM_VIRTUAL_TIME="1", TERM=env.get("TERM", "xterm"))
    with tempfile.TemporaryDirectory(prefix="gbk-terminal-") as folder:
        pane = Pane(Path(folder), env, [*command, f"./{program}"], bin_dir)
        answer_dialogue(pane, dialogue)


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", type=Path, required=True)
    ap.add_argument("--source", type=Path, required=True)
    ap.add_argument("--relay", choices=("luit", "gbk-console"), required=True)
    ap.add_argument("--program", choices=sorted(DIALOGUES), required=True)
    args = ap.parse_args()
    try:
        run_dialogue(args.program, relay_command(args.relay, args.source), args.bin)
        faults = []
    except Failure as failure:
        faults = [f"{args.relay} {args.program}: {failure}"]
    return report(faults, f"{args.relay} {args.program}: the screen shows the dialogue")


if __name__ == "__main__":
    sys.exit(main())
