#!/usr/bin/env python3
"""The suite's labels: every test of the build tree has one, every label is
described in tests/README.md, and every label that the table says this build
tree's configure preset runs selects at least one test (`ctest --preset
<preset> -L <label>` runs it).

Usage: labels.py --ctest <ctest> --build <build tree> --source <source tree>
"""

import argparse
import json
import os
import re
import subprocess
import sys

# The table's presets column: "all four", or the presets named in it.
ALL_PRESETS = "all four"


def tests_and_labels(ctest, build):
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                             capture_output=True, text=True).stdout
    result = {}
    for test in json.loads(listing)["tests"]:
        labels = []
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels = prop["value"]
        result[test["name"]] = labels
    return result


def described_labels(readme):
    """{label: the presets that run it, None for all} from the table."""
    with open(readme, encoding="utf-8") as f:
        rows = re.findall(r"^\| `([a-z]+)` \|.*\| ([^|]+) \|$", f.read(), re.MULTILINE)
    return {label: (None if presets.strip() == ALL_PRESETS
                    else set(re.findall(r"`([a-z0-9-]+)`", presets)))
            for label, presets in rows}


def resolved(presets, name, key):
    """A preset's field, taken from the preset or the first base that has it."""
    preset = presets[name]
    if key in preset:
        return preset[key]
    bases = preset.get("inherits", [])
    for base in [bases] if isinstance(bases, str) else bases:
        value = resolved(presets, base, key)
        if value is not None:
            return value
    return None


def merged(presets, name, key):
    """A preset's dictionary field with its bases' entries under its own."""
    preset = presets[name]
    bases = preset.get("inherits", [])
    result = {}
    for base in reversed([bases] if isinstance(bases, str) else bases):
        result.update(merged(presets, base, key))
    result.update(preset.get(key, {}))
    return result


def cache_of(build):
    """The build tree's cache entries, {name: value}."""
    entries = {}
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            found = re.match(r"([A-Za-z0-9_]+):[A-Z]+=(.*)$", line.rstrip("\n"))
            if found:
                entries[found.group(1)] = found.group(2)
    return entries


def cache_text(value):
    """A preset's cache variable as the cache holds it: a text, a boolean or
    {"type": ..., "value": ...}."""
    if isinstance(value, dict):
        value = value.get("value")
    if isinstance(value, bool):
        return "TRUE" if value else "FALSE"
    return value


def configure_presets_of(source, build):
    """The configure presets whose build tree this is: the one whose folder it
    is, else (a tree configured into another folder, `cmake --preset native -B
    folder`) those whose toolchain and cache variables it has."""
    with open(os.path.join(source, "CMakePresets.json"), encoding="utf-8") as f:
        document = json.load(f)
    configure = {p["name"]: p for p in document["configurePresets"]}
    visible = [name for name, preset in configure.items() if not preset.get("hidden")]

    def expanded(text, name):
        return text.replace("${sourceDir}", source).replace("${presetName}", name)

    by_folder = [name for name in visible
                 if os.path.realpath(expanded(resolved(configure, name, "binaryDir") or "", name))
                 == os.path.realpath(build)]
    if by_folder:
        return by_folder
    cache = cache_of(build)

    def has_settings(name):
        toolchain = resolved(configure, name, "toolchainFile")
        if toolchain is not None and os.path.realpath(expanded(toolchain, name)) != \
                os.path.realpath(cache.get("CMAKE_TOOLCHAIN_FILE", "")):
            return False
        if toolchain is None and cache.get("CMAKE_TOOLCHAIN_FILE"):
            return False
        variables = merged(configure, name, "cacheVariables")
        return all(cache.get(key) == cache_text(value) for key, value in variables.items())

    return [name for name in visible if has_settings(name)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ctest", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()

    faults = []
    labels_of = tests_and_labels(args.ctest, args.build)
    for test, labels in sorted(labels_of.items()):
        if not labels:
            faults.append("test %s has no label" % test)
    described = described_labels(os.path.join(args.source, "tests", "README.md"))
    used = {label for labels in labels_of.values() for label in labels}
    for label in sorted(used - set(described)):
        faults.append("label %s is not described in tests/README.md" % label)
    presets = list(configure_presets_of(args.source, args.build))
    if not presets:
        faults.append("no configure preset is for the build tree %s" % args.build)
    promised = [(preset, label) for preset in presets
                for label, runs_in in sorted(described.items())
                if runs_in is None or preset in runs_in]
    for preset, label in promised:
        if label not in used:
            faults.append("preset %s: label %s selects no test" % (preset, label))

    for fault in faults:
        print(fault)
    print("%d tests, %d labels of preset %s checked" % (len(labels_of), len(promised),
                                                        ", ".join(presets)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
