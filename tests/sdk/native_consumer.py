#!/usr/bin/env python3
"""Programs built against the unpacked native package, never the build tree,
with the package's stand-ins as the system's drivers (LD_LIBRARY_PATH):

- the C example as a CMake project of its own: find_package(VoltKit),
  VoltKit::Wavegrab and VoltKit::Pointread;
- the same C file through the package's pkg-config files;
- the Python example (ctypes), run from the package;
- the headers compiled as C++.

Each program's output must be the stand-ins' values, and the stand-ins must
have traced the calls; the package carries the MIT licence.

  native_consumer.py --package TAR_GZ --cmake CMAKE
"""
import argparse
import sys
from pathlib import Path

from sdk_support import (check_example_output, check_headers_as_cxx, check_traces, run,
                         simulation_environment, unpacked)
from kit_support import report

WARNINGS = ["-Wall", "-Wextra", "-Werror", "-pedantic"]


def run_example(command, package: Path, work: Path, faults: list, who: str) -> None:
    folder = work / who
    folder.mkdir()
    env = simulation_environment(folder, windows=False)
    env["LD_LIBRARY_PATH"] = str(package / "standins")
    check_example_output(run(command, env=env, cwd=folder), faults, who)
    check_traces(folder, 10, faults, who)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--package", type=Path, required=True)
    ap.add_argument("--cmake", required=True)
    args = ap.parse_args()

    faults = []
    with unpacked(args.package) as (work, package):
        example = package / "examples" / "c"
        if not (package / "LICENSE").read_text().startswith("MIT License\n"):
            faults.append("the package's LICENSE is not the MIT licence")
        # Linking Pointread needs the card driver it links, as it would on a
        # lab PC: the stand-in stands in for the system's.
        env = simulation_environment(work, windows=False)
        env["LD_LIBRARY_PATH"] = str(package / "standins")

        build = work / "cmake_build"
        run([args.cmake, "-S", example, "-B", build, "-G", "Ninja",
             f"-DCMAKE_PREFIX_PATH={package}", "-DCMAKE_C_FLAGS=" + " ".join(WARNINGS)], env=env)
        run([args.cmake, "--build", build], env=env)
        run_example([build / "voltkit_example"], package, work, faults, "find_package")

        env["PKG_CONFIG_PATH"] = str(package / "lib" / "pkgconfig")
        flags = run(["pkg-config", "--cflags", "--libs", "wavegrab", "pointread"], env=env).split()
        program = work / "voltkit_example_pc"
        run(["cc", "-std=c99", *WARNINGS, example / "voltkit_example.c", *flags,
             f"-Wl,-rpath,{package / 'lib'}", "-o", program], env=env)
        run_example([program], package, work, faults, "pkg-config")

        run_example([sys.executable, package / "examples" / "python" / "voltkit_example.py"],
                    package, work, faults, "python")

        check_headers_as_cxx(["c++", "-std=c++17", *WARNINGS, *flags], work, env=env)
    return report(faults, "find_package, pkg-config and ctypes callers ran as the stand-ins say")


if __name__ == "__main__":
    sys.exit(main())
