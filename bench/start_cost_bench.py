#!/usr/bin/env python3
"""What a start of voltkit.exe costs under wine against a hello program,
side by side: a hello (kernel32 and msvcrt only), a hello that also splits
its command line with SHELL32's CommandLineToArgvW (as voltkit.exe did), and
`voltkit.exe --version`, each started ROUNDS times in turn in the build's
prefix, the wineserver kept running between starts; and any other
voltkit.exe named (an older build's, say) with --version beside them.
Prints each one's median and its ratio to the hello's.

  python3 bench/start_cost_bench.py [BUILD [VOLTKIT_EXE]...]
  (BUILD: build/win32 by default)
"""
import re
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ROUNDS = 20
HELLO = r"""
#include <stdio.h>
int main(void) { puts("hello"); return 0; }
"""
HELLO_SHELL32 = r"""
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
int main(void) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  LocalFree(args);
  puts("hello");
  return 0;
}
"""


def compiler(build: Path) -> str:
    """The build's C compiler, by the triple its toolchain file names."""
    cache = (build / "CMakeCache.txt").read_text()
    toolchain = Path(re.search(r"^CMAKE_TOOLCHAIN_FILE:FILEPATH=(.*)$", cache, re.M).group(1))
    triple = re.search(r"set\(KIT_MINGW_TRIPLE (\S+)\)", toolchain.read_text()).group(1)
    return f"{triple}-gcc-win32"


def main() -> int:
    build = (ROOT / (sys.argv[1] if len(sys.argv) > 1 else "build/win32")).resolve()
    runner = str(build / "wine-run.sh")
    with tempfile.TemporaryDirectory(prefix="start-cost-") as folder:
        programs = {}
        for name, source, libs in (("hello", HELLO, []),
                                   ("hello + SHELL32", HELLO_SHELL32, ["-lshell32"])):
            c_file = Path(folder) / f"{len(programs)}.c"
            c_file.write_text(source)
            exe = c_file.with_suffix(".exe")
            subprocess.run([compiler(build), "-O2", str(c_file), "-o", str(exe)] + libs,
                           check=True)
            programs[name] = [runner, str(exe)]
        programs["voltkit --version"] = [runner, str(build / "bin" / "voltkit.exe"), "--version"]
        for other in sys.argv[2:]:
            programs[other] = [runner, str(Path(other).resolve()), "--version"]
        # A wineserver that stays between the starts, as on a machine in use.
        server = subprocess.Popen([runner, "cmd", "/c", "ping", "-n", "600", "127.0.0.1"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            times = {name: [] for name in programs}
            for command in programs.values():
                subprocess.run(command, stdout=subprocess.DEVNULL, check=True)  # warm
            for _ in range(ROUNDS):
                for name, command in programs.items():
                    start = time.perf_counter()
                    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
                    times[name].append(time.perf_counter() - start)
        finally:
            server.kill()
            server.wait()
    hello = statistics.median(times["hello"])
    for name, seen in times.items():
        median = statistics.median(seen)
        print(f"{name:40} median {median * 1000:7.1f} ms  {median / hello:5.2f} x hello")
    return 0


if __name__ == "__main__":
    sys.exit(main())
