#!/usr/bin/env python3
"""Builds the shipped Windows binaries twice, each from its own copy of the
sources in folders of different lengths, at different times, and checks that
both builds wrote the same bytes.

  reproducible_build.py --cmake CMAKE --generator GEN [--make-program PROG]
      --toolchain FILE --build-type TYPE --source DIR [--define NAME=VALUE ...]
      TARGET=FILE ...

Each TARGET is built (tests off, with the build's settings that --define
gives) and its FILE compared byte for byte.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

# The machine is shared; each build takes a few cores while other tests run.
BUILD_JOBS = "4"
# A different length moves everything after an embedded path, so no path can
# hide in bytes that happen to match.
BUILD_FOLDERS = ("a", "second-build-in-a-folder-with-a-longer-name")


def copy_sources(source, destination):
    """The source tree without version control and without build trees."""
    def skipped(folder, names):
        if os.path.exists(os.path.join(folder, "CMakeCache.txt")):
            return names
        return [n for n in names if n == ".git" or (folder == source and n == "build")]
    shutil.copytree(source, destination, ignore=skipped, symlinks=True)


def build(args, root, targets):
    source = os.path.join(root, "src")
    binary = os.path.join(root, "build")
    copy_sources(args.source, source)
    # The copy's own toolchain file, when it is one of the sources.
    relative = os.path.relpath(args.toolchain, args.source)
    toolchain = args.toolchain if relative.startswith("..") else os.path.join(source, relative)
    configure = [args.cmake, "-S", source, "-B", binary, "-G", args.generator,
                 "-DCMAKE_TOOLCHAIN_FILE=" + toolchain, "-DCMAKE_BUILD_TYPE=" + args.build_type,
                 "-DKIT_BUILD_TESTS=OFF", *("-D" + setting for setting in args.define)]
    if args.make_program:
        configure.append("-DCMAKE_MAKE_PROGRAM=" + args.make_program)
    subprocess.run(configure, check=True, stdout=subprocess.DEVNULL)
    subprocess.run([args.cmake, "--build", binary, "--parallel", BUILD_JOBS, "--target", *targets],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(binary, "bin")


def first_difference(first, second):
    return next((i for i, (a, b) in enumerate(zip(first, second)) if a != b),
                min(len(first), len(second)))


def main():
    ap = argparse.ArgumentParser()
    for option in ("cmake", "generator", "toolchain", "build-type", "source"):
        ap.add_argument("--" + option, required=True)
    ap.add_argument("--make-program")
    ap.add_argument("--define", action="append", default=[])
    ap.add_argument("binaries", nargs="+", metavar="TARGET=FILE")
    args = ap.parse_args()
    binaries = dict(b.split("=", 1) for b in args.binaries)

    with tempfile.TemporaryDirectory(prefix="voltkit-repro-") as temp:
        outputs = [build(args, os.path.join(temp, folder), list(binaries))
                   for folder in BUILD_FOLDERS]
        failures = []
        for name in binaries.values():
            first, second = (open(os.path.join(out, name), "rb").read() for out in outputs)
            if not first.startswith(b"MZ"):
                failures.append("%s: not a Windows binary" % name)
            elif first != second:
                failures.append("%s: the builds differ (sizes %d and %d), first at byte %d"
                                % (name, len(first), len(second), first_difference(first, second)))
            else:
                print("%s: the same %d bytes" % (name, len(first)))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
