#!/usr/bin/env python3
"""The suite's labels: every test of the build tree has one, every label is
described in tests/README.md, and every label preset of this build tree's
configure preset selects at least one test.

Usage: labels.py --ctest <ctest> --build <build tree> --source <source tree>
"""

import argparse
import json
import os
import re
import subprocess
import sys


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
    with open(readme, encoding="utf-8") as f:
        return set(re.findall(r"^\| `([a-z]+)` \|", f.read(), re.MULTILINE))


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


def label_presets_of(source, build):
    """(test preset, label regex) of every label preset for this build tree."""
    with open(os.path.join(source, "CMakePresets.json"), encoding="utf-8") as f:
        document = json.load(f)
    configure = {p["name"]: p for p in document["configurePresets"]}
    tests = {p["name"]: p for p in document["testPresets"]}
    ours = set()
    for name, preset in configure.items():
        if preset.get("hidden"):
            continue
        binary_dir = resolved(configure, name, "binaryDir") or ""
        binary_dir = binary_dir.replace("${sourceDir}", source).replace("${presetName}", name)
        if os.path.realpath(binary_dir) == os.path.realpath(build):
            ours.add(name)
    for name, preset in tests.items():
        if preset.get("hidden") or resolved(tests, name, "configurePreset") not in ours:
            continue
        selection = resolved(tests, name, "filter")
        if selection and "label" in selection.get("include", {}):
            yield name, selection["include"]["label"]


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
    for label in sorted({label for labels in labels_of.values() for label in labels} - described):
        faults.append("label %s is not described in tests/README.md" % label)
    presets = list(label_presets_of(args.source, args.build))
    if not presets:
        faults.append("no label preset is for the build tree %s" % args.build)
    for preset, regex in presets:
        # ctest selects a test when the expression matches one of its labels.
        if not any(re.search(regex, label) for labels in labels_of.values() for label in labels):
            faults.append("preset %s (label %s) selects no test" % (preset, regex))

    for fault in faults:
        print(fault)
    print("%d tests, %d label presets checked" % (len(labels_of), len(presets)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
