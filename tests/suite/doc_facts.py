#!/usr/bin/env python3
"""Facts that the kit's texts state in several places, stated alike: each
row of FACTS names the files, a pattern none of them may contain (the wrong
statement) and one each must contain (the right one). First the checker is
shown to catch a file that states a fact wrongly and one that leaves it out.

Usage: doc_facts.py --source <source tree>
"""

import argparse
import re
import sys
from pathlib import Path
from typing import NamedTuple, Optional, Tuple

from kit_support import report

PACKAGE_READMES = ("cmake/package/README-linux.txt", "cmake/package/README-windows.txt")


class Fact(NamedTuple):
    what: str
    files: Tuple[str, ...]
    wrong: Optional[str]
    right: Optional[str]


FACTS = [
    Fact("VoltBurst's 10 s rule is count / rate", PACKAGE_READMES + ("README.md",),
         r"rate x count|rate × count", r"count / rate"),
    Fact("a LabVIEW handle (intptr_t) is a Signed Pointer-sized Integer",
         ("README.md", "docs/sdk.md", "cmake/package/README-windows.txt"),
         r"Unsigned\s+Pointer-sized|无符号指针", r"Signed\s+Pointer-sized\s+Integer"),
    Fact("the table of deliverables names every wheel", ("README.md",), None,
         r"\| `voltkit-\*-win32\.whl`, `voltkit-\*-win_amd64\.whl` \| "
         r"`voltkit-\*-linux_x86_64\.whl` \|"),
]


def problems(texts: dict, facts: list) -> list:
    """What the texts ({file: text}) get wrong of the facts."""
    found = []
    for fact in facts:
        for name in fact.files:
            text = texts[name]
            if fact.wrong and re.search(fact.wrong, text):
                found.append(f"{name}: {re.search(fact.wrong, text).group(0)!r}, but "
                             f"{fact.what}")
            if fact.right and not re.search(fact.right, text):
                found.append(f"{name} does not say that {fact.what}")
    return found


def self_check() -> list:
    fact = Fact("one is 1", ("a", "b"), r"one is 2", r"one is 1")
    found = problems({"a": "one is 2", "b": "nothing"}, [fact])
    wanted = ["a: 'one is 2', but one is 1", "a does not say that one is 1",
              "b does not say that one is 1"]
    return [] if found == wanted else [f"the checker found {found}, expected {wanted}"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=Path)
    args = parser.parse_args()

    faults = self_check()
    names = {name for fact in FACTS for name in fact.files}
    texts = {name: (args.source / name).read_text(encoding="utf-8-sig") for name in names}
    faults += problems(texts, FACTS)
    return report(faults, f"{len(FACTS)} facts stated alike in {len(names)} files")


if __name__ == "__main__":
    sys.exit(main())
