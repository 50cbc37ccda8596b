#!/usr/bin/env python3
"""A build tree of any configure preset, in a folder of any name, installs
into its own dist/ and packs into its own package/: each configure preset of
CMakePresets.json is configured (without tests) into a temporary folder with
a blank in its name, and its cache and CPack configuration must say so; the
labels check (labels.py) must know the tree for its preset's.

Usage: install_prefix.py --cmake <cmake> --source <source tree>
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from kit_support import report
from labels import configure_presets_of


def configure_presets(source: Path) -> list:
    with open(source / "CMakePresets.json", encoding="utf-8") as f:
        document = json.load(f)
    return [p["name"] for p in document["configurePresets"] if not p.get("hidden")]


def configured_folders(tree: Path) -> dict:
    """The install prefix from the cache, the package folder from CPack's
    configuration."""
    cache = (tree / "CMakeCache.txt").read_text(encoding="utf-8")
    cpack = (tree / "CPackConfig.cmake").read_text(encoding="utf-8")
    prefix = re.search(r"^CMAKE_INSTALL_PREFIX:PATH=(.*)$", cache, re.M)
    package = re.search(r'^set\(CPACK_PACKAGE_DIRECTORY "(.*)"\)$', cpack, re.M)
    return {"install prefix": prefix and prefix.group(1),
            "package folder": package and package.group(1)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--source", required=True, type=Path)
    args = parser.parse_args()

    faults = []
    presets = configure_presets(args.source)
    with tempfile.TemporaryDirectory() as temp:
        for preset in presets:
            tree = Path(temp) / f"tree of {preset}"
            done = subprocess.run([args.cmake, "--preset", preset, "-B", str(tree),
                                   "-DKIT_BUILD_TESTS=OFF"], cwd=args.source,
                                  capture_output=True, text=True, timeout=300)
            if done.returncode != 0:
                faults.append(f"{preset}: configure failed\n{done.stdout}{done.stderr}")
                continue
            wanted = {"install prefix": tree / "dist", "package folder": tree / "package"}
            for what, folder in configured_folders(tree).items():
                if folder is None or os.path.realpath(folder) != os.path.realpath(wanted[what]):
                    faults.append(f"{preset}: {what} {folder}, expected {wanted[what]}")
            known_as = list(configure_presets_of(str(args.source), str(tree)))
            if known_as != [preset]:
                faults.append(f"{preset}: the labels check takes the tree for {known_as}")
    return report(faults, f"{len(presets)} presets install and pack inside their build tree")


if __name__ == "__main__":
    sys.exit(main())
