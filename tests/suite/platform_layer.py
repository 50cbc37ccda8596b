#!/usr/bin/env python3
"""One platform layer: the system's primitives that shared/platform/ wraps
(each with one header and its _posix/_win32 bodies) are called nowhere else
in the kit's own sources, so that a program, a library and a stand-in use
one clock, not one each, and open, bind and close a library one way. Tests
and benchmarks measure and load with what they like. First the checker is
shown to catch a direct call and to pass the layer's own bodies, comments and
longer names.

Usage: platform_layer.py --source <source tree>
"""

import argparse
import re
import subprocess
import sys

LAYER = "shared/platform/"
OUTSIDE_THE_KIT = ("tests/", "bench/", "examples/", "python/")
SOURCE = re.compile(r"\.(c|cpp|h)$")

# What each header of the layer stands for, and the system's names for it.
PRIMITIVES = [
    ("monotonic_clock.h", ["QueryPerformanceCounter", "QueryPerformanceFrequency",
                           "GetTickCount", "GetTickCount64", "timeGetTime", "steady_clock",
                           "clock_gettime"]),
    ("first_call_lock.h", ["CRITICAL_SECTION", "InitializeCriticalSection",
                           "InitializeCriticalSectionAndSpinCount", "EnterCriticalSection",
                           "pthread_mutex_t", "pthread_mutex_lock", "pthread_cond_t",
                           "pthread_cond_wait", "pthread_cond_clockwait", "std::mutex",
                           "std::condition_variable"]),
    ("utf16_text.h", ["CP_UTF8"]),
    ("page_request.h", ["madvise", "VirtualAlloc", "PrefetchVirtualMemory"]),
    ("run_once.h", ["InterlockedCompareExchange", "InitOnceExecuteOnce", "call_once", "once_flag",
                    "pthread_once"]),
    ("library_loader.h", ["LoadLibraryA", "LoadLibraryW", "LoadLibraryExA", "LoadLibraryExW",
                          "LoadLibrary", "LoadLibraryEx", "LoadPackagedLibrary", "GetProcAddress",
                          "FreeLibrary", "FreeLibraryAndExitThread", "dlopen", "dlmopen", "dlsym",
                          "dlvsym", "dlclose"]),
]


def code_of(text):
    """The text without its comments and string literals."""
    text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r'"(\\.|[^"\\\n])*"', '""', text)


def problems(sources):
    """What calls the platform past the layer, in {path: text} of the kit's sources."""
    found = []
    for path, text in sorted(sources.items()):
        if path.startswith(LAYER) or path.startswith(OUTSIDE_THE_KIT) or not SOURCE.search(path):
            continue
        code = code_of(text)
        for header, names in PRIMITIVES:
            for name in names:
                if re.search(rf"\b{name}\b", code):
                    found.append(f"{path} calls {name}: use {LAYER}{header}")
    return found


CHECKER_CASES = [
    ("a direct call", {"lib/a_win32.cpp": "x = GetTickCount();"},
     ["lib/a_win32.cpp calls GetTickCount: use shared/platform/monotonic_clock.h"]),
    ("the layer's own body", {LAYER + "monotonic_clock_win32.cpp": "QueryPerformanceCounter(&c);"},
     []),
    ("a comment and a text", {"lib/b.cpp": "// GetTickCount wraps\nf(\"steady_clock\");"}, []),
    ("a longer name", {"lib/c.cpp": "my_steady_clock_now();"}, []),
    ("a test", {"tests/lib/t.cpp": "std::chrono::steady_clock::now();"}, []),
    ("a lock of its own", {"lib/d_posix.cpp": "pthread_mutex_t m = PTHREAD_MUTEX_INITIALIZER;"},
     ["lib/d_posix.cpp calls pthread_mutex_t: use shared/platform/first_call_lock.h"]),
    ("a library opened, bound and closed past the loader",
     {"lib/e_win32.cpp": "h = LoadLibraryExW(p, 0, 8); f = GetProcAddress(h, n); FreeLibrary(h);",
      "lib/f_posix.cpp": "h = dlopen(p, RTLD_NOW); f = dlsym(h, n); dlclose(h);"},
     [f"lib/e_win32.cpp calls {name}: use shared/platform/library_loader.h"
      for name in ("LoadLibraryExW", "GetProcAddress", "FreeLibrary")] +
     [f"lib/f_posix.cpp calls {name}: use shared/platform/library_loader.h"
      for name in ("dlopen", "dlsym", "dlclose")]),
    ("the loader's own bodies",
     {LAYER + "library_loader_win32.cpp": "FreeLibrary(h);",
      LAYER + "library_loader_posix.cpp": "dlclose(h);"}, []),
    ("a loader call in the package or a test",
     {"python/voltkit/_library.py": "ctypes.CDLL(path)  # dlopen",
      "tests/lib/probe.cpp": "dlopen(path, RTLD_NOW);"}, []),
]


def checker_faults():
    return [f"checker fault, case '{name}': want {want}, got {problems(sources)}"
            for name, sources, want in CHECKER_CASES if problems(sources) != want]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    source = parser.parse_args().source
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "*.c", "*.cpp", "*.h"],
                            check=True, capture_output=True, text=True).stdout
    texts = {}
    for path in filter(None, listed.split("\0")):
        with open(f"{source}/{path}", encoding="utf-8") as f:
            texts[path] = f.read()
    found = checker_faults() or problems(texts)
    if found:
        print(*found, sep="\n")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
