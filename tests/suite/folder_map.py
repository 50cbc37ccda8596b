#!/usr/bin/env python3
"""The folder maps stay true: every folder that README.md's folder table,
docs/architecture.md or tests/README.md's layout names exists, and every
folder of the tree is named (top-level folders in README.md and
docs/architecture.md, the stand-ins' folders in docs/architecture.md, the
test folders in tests/README.md); every file and folder that the change map
(docs/architecture.md, "Where a change goes") names exists. First the
checker is shown to catch a map that names a folder that is gone, a folder
that no map names and a change map that names a file that is gone.

Usage: folder_map.py --source <source tree>
"""

import argparse
import re
import subprocess
import sys

FOLDER = re.compile(r"`([A-Za-z0-9_.\-/]+/)`")
PATH = re.compile(r"`([A-Za-z0-9_.\-]+/[A-Za-z0-9_.\-/]*)`")
CHANGE_MAP = "## Where a change goes"


def table_rows(text, heading_cell):
    """The rows of the table whose header's first cell is heading_cell."""
    rows, inside = [], False
    for line in text.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if not line.startswith("|"):
            inside = False
        elif cells[0] == heading_cell:
            inside = True
        elif inside and not set(cells[0]) <= set("-: "):
            rows.append(cells[0])
    return rows


def named_in_table(text, prefix=""):
    return {prefix + name for row in table_rows(text, "folder") for name in FOLDER.findall(row)}


def folders_of(files):
    result = set()
    for path in files:
        parts = path.split("/")[:-1]
        for depth in range(1, len(parts) + 1):
            result.add("/".join(parts[:depth]) + "/")
    return result


def change_map_paths(architecture):
    """The paths the change map's section names."""
    start = architecture.find(CHANGE_MAP)
    if start < 0:
        return None
    end = architecture.find("\n## ", start + len(CHANGE_MAP))
    return set(PATH.findall(architecture[start:end if end >= 0 else len(architecture)]))


def problems(files, readme, architecture, tests_readme):
    """What is wrong with the maps of a tree of these tracked files."""
    present = folders_of(files)
    top = {f for f in present if f.count("/") == 1 and not f.startswith(".")}
    in_readme = named_in_table(readme)
    in_architecture = set(FOLDER.findall(architecture))
    in_tests = named_in_table(tests_readme, "tests/")
    found = []
    for source, named in (("README.md", in_readme), ("docs/architecture.md", in_architecture),
                          ("tests/README.md", in_tests)):
        found += [f"{source} names {f}, which is gone" for f in sorted(named - present)]
    found += [f"README.md's folder table does not name {f}" for f in sorted(top - in_readme)]
    architecture_wants = top | {f for f in present if re.fullmatch(r"standins/[^/]+/", f)}
    found += [f"docs/architecture.md does not name {f}"
              for f in sorted(architecture_wants - in_architecture)]
    test_folders = {f for f in present
                    if re.fullmatch(r"tests/[^/]+/", f)
                    or re.fullmatch(r"tests/standins/[^/]+/", f)}
    found += [f"tests/README.md's layout does not name {f}"
              for f in sorted(test_folders - in_tests)]
    in_change_map = change_map_paths(architecture)
    if in_change_map is None:
        found.append(f"docs/architecture.md has no section '{CHANGE_MAP}'")
    else:
        found += [f"the change map names {p}, which is gone"
                  for p in sorted(in_change_map - present - set(files))]
    return found


def check_the_checker():
    files = ["lib/a.cpp", "standins/one/b.cpp", "tests/lib/t.cpp", "README.md"]
    readme = "| folder | what |\n|---|---|\n| `lib/`, `standins/` | x |\n| `tests/` | y |\n"
    architecture = ("`lib/` `standins/` `standins/one/` `tests/`\n"
                    f"{CHANGE_MAP}\n- a thing: `lib/a.cpp`, `standins/one/`\n")
    tests_readme = "| folder | what |\n|---|---|\n| `lib/` | z |\n"
    cases = [
        ("a true map", files, readme, architecture, tests_readme, []),
        ("a named folder gone", files, readme + "| `gone/` | g |\n", architecture, tests_readme,
         ["README.md names gone/, which is gone"]),
        ("a folder named nowhere", files + ["extra/c.cpp"], readme, architecture + " `extra/`",
         tests_readme, ["README.md's folder table does not name extra/"]),
        ("a stand-in unnamed", files + ["standins/two/d.cpp"], readme, architecture,
         tests_readme, ["docs/architecture.md does not name standins/two/"]),
        ("a test folder unnamed", files + ["tests/other/e.py"], readme, architecture,
         tests_readme, ["tests/README.md's layout does not name tests/other/"]),
        ("a test folder gone", files, readme, architecture,
         tests_readme + "| `old/` | o |\n", ["tests/README.md names tests/old/, which is gone"]),
        ("a change map naming a file that is gone", files, readme,
         architecture + "- another: `lib/gone.cpp`\n", tests_readme,
         ["the change map names lib/gone.cpp, which is gone"]),
        ("no change map", files, readme, architecture.split(CHANGE_MAP)[0], tests_readme,
         [f"docs/architecture.md has no section '{CHANGE_MAP}'"]),
    ]
    failed = False
    for name, case_files, case_readme, case_architecture, case_tests, want in cases:
        got = problems(case_files, case_readme, case_architecture, case_tests)
        if got != want:
            print(f"checker fault, case '{name}': want {want}, got {got}")
            failed = True
    return not failed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    if not check_the_checker():
        return 1
    files = subprocess.run(["git", "-C", args.source, "ls-files"], check=True,
                           capture_output=True, text=True).stdout.splitlines()

    def read(name):
        with open(f"{args.source}/{name}", encoding="utf-8") as f:
            return f.read()

    found = problems(files, read("README.md"), read("docs/architecture.md"),
                     read("tests/README.md"))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
