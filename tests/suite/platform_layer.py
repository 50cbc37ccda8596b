#!/usr/bin/env python3
"""One platform layer: the system's primitives that shared/platform/ wraps
(each with one header and its _posix/_win32 bodies) are called nowhere else
in the kit's own sources, so that a program, a library and a stand-in use
one clock, not one each, and open, bind and close a library one way; and a
platform's body (a file named *_posix or *_win32) lies in the layer, or in
dll_runtime/ (the DLLs' entry point), or is one of the few listed below with
its reason. Tests and benchmarks measure and load with what they like. First
the checker is shown to catch a direct call and a body outside, and to pass
the layer's own bodies, comments, longer names and the listed bodies.

Usage: platform_layer.py --source <source tree>
"""

import argparse
import re
import subprocess
import sys

LAYER = "shared/platform/"
OUTSIDE_THE_KIT = ("tests/", "bench/", "examples/", "python/")
SOURCE = re.compile(r"\.(c|cpp|h)$")
PLATFORM_BODY = re.compile(r"_(posix|win32)\.(c|cpp|h)$")
# Every DLL's entry point and the release of what its run-time takes from the
# system (libgcc_eh's locks, thread keys and heap): below the kit's own code,
# so it calls the system itself.
DLL_RUNTIME = "dll_runtime/"

# Platform bodies outside the layer, each with what keeps it there: what
# differs is the program's or library's own way, not the system's calls.
BODIES_OUTSIDE = {
    "cli/interrupt_posix.cpp": "the tool's stop: natively a non-blocking pipe ends a held write",
    "cli/interrupt_win32.cpp": "the tool's stop: on Windows a watch ends a write XP cannot cancel",
    "wavegrab/thread_result_posix.cpp":
        "each thread's result: only the C library's thread_local frees it after an unload",
    "wavegrab/thread_result_win32.cpp":
        "each thread's result: on Windows the thread slot and a heap freed at unload",
}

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
    ("thread_slot.h", ["TlsAlloc", "TlsGetValue", "TlsSetValue", "TlsFree", "pthread_key_create",
                       "pthread_key_delete", "pthread_getspecific", "pthread_setspecific"]),
    ("module_hooks.h", ["pthread_atfork"]),
    ("worker_thread.h", ["_beginthreadex", "pthread_create", "pthread_join", "std::thread"]),
    ("keep_awake.h", ["SetThreadExecutionState"]),
    ("character_bytes.h", ["IsDBCSLeadByte", "IsDBCSLeadByteEx"]),
    ("module_file.h", ["dladdr", "dlinfo", "GetModuleHandleExA", "GetModuleHandleExW",
                       "GetModuleFileNameA", "GetModuleFileNameW"]),
    ("error_notice.h", ["MessageBoxA", "MessageBoxW"]),
    ("terminal.h", ["isatty", "GetConsoleMode", "GetConsoleScreenBufferInfo",
                    "SetConsoleCursorPosition"]),
    ("last_error_text.h", ["FormatMessageA", "FormatMessageW"]),
    ("write_all.h", ["GetStdHandle"]),
    ("output_files.h", ["MoveFileExA", "MoveFileExW", "DeleteFileA", "DeleteFileW", "SetEndOfFile",
                        "ftruncate", "_open_osfhandle"]),
    ("library_loader.h", ["LoadLibraryA", "LoadLibraryW", "LoadLibraryExA", "LoadLibraryExW",
                          "LoadLibrary", "LoadLibraryEx", "LoadPackagedLibrary", "GetProcAddress",
                          "FreeLibrary", "FreeLibraryAndExitThread", "dlopen", "dlmopen", "dlsym",
                          "dlvsym", "dlclose"]),
]


def code_of(text):
    """The text without its comments and string literals."""
    text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r'"(\\.|[^"\\\n])*"', '""', text)


def problems(sources, bodies_outside=None):
    """What calls the platform past the layer, and the platform's bodies outside it but for
    `bodies_outside` (BODIES_OUTSIDE unless given), in {path: text} of the kit's sources."""
    bodies_outside = BODIES_OUTSIDE if bodies_outside is None else bodies_outside
    found = [f"{path} is listed as a platform's body outside {LAYER} but is not there"
             for path in sorted(bodies_outside) if path not in sources]
    for path, text in sorted(sources.items()):
        if (path.startswith((LAYER, DLL_RUNTIME) + OUTSIDE_THE_KIT)
                or not SOURCE.search(path)):
            continue
        if PLATFORM_BODY.search(path) and path not in bodies_outside:
            found.append(outside(path))
        code = code_of(text)
        for header, names in PRIMITIVES:
            for name in names:
                if re.search(rf"\b{name}\b", code):
                    found.append(f"{path} calls {name}: use {LAYER}{header}")
    return found


def outside(path):
    """The problem of a platform's body at `path`, outside the layer."""
    return (f"{path} is a platform's body outside {LAYER}: a header there, its _posix/_win32 "
            "bodies beside it")


CHECKER_CASES = [
    ("a direct call", {"lib/a_win32.cpp": "x = GetTickCount();"},
     [outside("lib/a_win32.cpp"),
      "lib/a_win32.cpp calls GetTickCount: use shared/platform/monotonic_clock.h"]),
    ("the layer's own body", {LAYER + "monotonic_clock_win32.cpp": "QueryPerformanceCounter(&c);"},
     []),
    ("a comment and a text", {"lib/b.cpp": "// GetTickCount wraps\nf(\"steady_clock\");"}, []),
    ("a longer name", {"lib/c.cpp": "my_steady_clock_now();"}, []),
    ("a test", {"tests/lib/t.cpp": "std::chrono::steady_clock::now();"}, []),
    ("a lock of its own", {"lib/d_posix.cpp": "pthread_mutex_t m = PTHREAD_MUTEX_INITIALIZER;"},
     [outside("lib/d_posix.cpp"),
      "lib/d_posix.cpp calls pthread_mutex_t: use shared/platform/first_call_lock.h"]),
    ("a library opened, bound and closed past the loader",
     {"lib/e_win32.cpp": "h = LoadLibraryExW(p, 0, 8); f = GetProcAddress(h, n); FreeLibrary(h);",
      "lib/f_posix.cpp": "h = dlopen(p, RTLD_NOW); f = dlsym(h, n); dlclose(h);"},
     [outside("lib/e_win32.cpp")] +
     [f"lib/e_win32.cpp calls {name}: use shared/platform/library_loader.h"
      for name in ("LoadLibraryExW", "GetProcAddress", "FreeLibrary")] +
     [outside("lib/f_posix.cpp")] +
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
    return [f"checker fault, case '{name}': want {want}, got {problems(sources, {})}"
            for name, sources, want in CHECKER_CASES if problems(sources, {}) != want]


# (case, sources, bodies listed outside the layer, problems wanted)
BODY_CASES = [
    ("a body outside the layer", {"lib/slot_win32.cpp": "int x;", "lib/slot.h": "int f();"}, {},
     [outside("lib/slot_win32.cpp")]),
    ("the layer's, the DLL run-time's and a test's bodies",
     {LAYER + "slot_posix.cpp": "", DLL_RUNTIME + "eh_win32.cpp": "key = TlsAlloc();",
      "tests/lib/probe_posix.cpp": ""}, {}, []),
    ("a listed body", {"lib/own_posix.cpp": "int y;"}, {"lib/own_posix.cpp": "why"}, []),
    ("a listed body that is gone", {}, {"lib/gone_win32.cpp": "why"},
     ["lib/gone_win32.cpp is listed as a platform's body outside shared/platform/ but is not "
      "there"]),
    ("a name that only ends alike", {"lib/win32_names.cpp": "", "lib/a_posix_test.cpp": ""}, {},
     []),
]


def body_checker_faults():
    return [f"checker fault, case '{name}': want {want}, got {problems(sources, listed)}"
            for name, sources, listed, want in BODY_CASES if problems(sources, listed) != want]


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
    found = checker_faults() + body_checker_faults() or problems(texts)
    if found:
        print(*found, sep="\n")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
