"""The functions each Windows binary of the kit may import, and the oldest
Windows that has each one. windows_floor.py checks a binary's import table
against its list: an import missing here fails until it is added with its
version, and nothing may be newer than the build's floor, Windows XP SP3 for
the 32-bit build (x86) and Windows 7 SP1 for the 64-bit one (x64).

Versions are the platform documentation's "minimum supported client" (the
documentation no longer goes below Windows 2000; a function only x64 has
exists since its first Windows, XP). msvcrt.dll is the system's own C
run-time, part of Windows since Windows 2000 (and before).

The 64-bit lists are the 32-bit ones as the x64 run-time names their
functions, with what x64's exception handling adds (ALLOWED_64).
"""

# Oldest first; a binary must load on its build's floor.
VERSIONS = ["Windows 2000", "Windows XP", "Windows XP SP1", "Windows XP SP2", "Windows XP SP3",
            "Windows Vista", "Windows 7", "Windows 7 SP1", "Windows 8"]
FLOORS = {32: "Windows XP SP3", 64: "Windows 7 SP1"}

# The kit's own libraries and the vendors' drivers: no Windows version.
DRIVER = None

# DLL!function: the oldest Windows that has it.
SINCE = {
    "d2k-dask.dll!D2K_AI_CH_Config": DRIVER,
    "d2k-dask.dll!D2K_AI_VReadChannel": DRIVER,
    "d2k-dask.dll!D2K_Register_Card": DRIVER,
    "d2k-dask.dll!D2K_Release_Card": DRIVER,
    "kernel32.dll!CloseHandle": "Windows 2000",
    "kernel32.dll!CompareStringW": "Windows 2000",
    "kernel32.dll!CreateEventA": "Windows 2000",
    "kernel32.dll!CreateFileA": "Windows 2000",
    "kernel32.dll!CreateFileW": "Windows 2000",
    "kernel32.dll!CreateSemaphoreW": "Windows 2000",
    "kernel32.dll!CreateThread": "Windows 2000",
    "kernel32.dll!DeleteCriticalSection": "Windows 2000",
    "kernel32.dll!DeleteFileW": "Windows XP",
    "kernel32.dll!EnterCriticalSection": "Windows 2000",
    "kernel32.dll!FormatMessageA": "Windows 2000",
    "kernel32.dll!FreeLibrary": "Windows 2000",
    "kernel32.dll!GetConsoleMode": "Windows 2000",
    "kernel32.dll!GetConsoleScreenBufferInfo": "Windows 2000",
    "kernel32.dll!GetCurrentProcess": "Windows 2000",
    "kernel32.dll!GetCurrentProcessId": "Windows XP",
    "kernel32.dll!GetCurrentThreadId": "Windows 2000",
    "kernel32.dll!GetEnvironmentVariableA": "Windows 2000",
    "kernel32.dll!GetEnvironmentVariableW": "Windows 2000",
    "kernel32.dll!GetFileInformationByHandle": "Windows XP",
    "kernel32.dll!GetFileType": "Windows 2000",
    "kernel32.dll!GetFullPathNameW": "Windows 2000",
    "kernel32.dll!GetLastError": "Windows 2000",
    "kernel32.dll!GetModuleFileNameA": "Windows 2000",
    "kernel32.dll!GetModuleFileNameW": "Windows 2000",
    "kernel32.dll!GetModuleHandleA": "Windows 2000",
    "kernel32.dll!GetModuleHandleExA": "Windows XP",
    "kernel32.dll!GetModuleHandleW": "Windows 2000",
    "kernel32.dll!GetProcAddress": "Windows 2000",
    "kernel32.dll!GetStartupInfoA": "Windows 2000",
    "kernel32.dll!GetStartupInfoW": "Windows 2000",
    "kernel32.dll!GetStdHandle": "Windows 2000",
    "kernel32.dll!GetSystemDirectoryA": "Windows 2000",
    "kernel32.dll!GetSystemDirectoryW": "Windows 2000",
    "kernel32.dll!GetSystemTimeAsFileTime": "Windows 2000",
    "kernel32.dll!GetSystemTimePreciseAsFileTime": "Windows 8",
    "kernel32.dll!GetTickCount": "Windows 2000",
    "kernel32.dll!GetTickCount64": "Windows Vista",
    "kernel32.dll!GetTimeZoneInformation": "Windows 2000",
    "kernel32.dll!HeapAlloc": "Windows 2000",
    "kernel32.dll!HeapCreate": "Windows 2000",
    "kernel32.dll!HeapDestroy": "Windows 2000",
    "kernel32.dll!HeapFree": "Windows 2000",
    "kernel32.dll!HeapReAlloc": "Windows 2000",
    "kernel32.dll!InitializeCriticalSection": "Windows 2000",
    "kernel32.dll!IsDBCSLeadByteEx": "Windows 2000",
    "kernel32.dll!LeaveCriticalSection": "Windows 2000",
    "kernel32.dll!LoadLibraryA": "Windows 2000",
    "kernel32.dll!LoadLibraryExA": "Windows 2000",
    "kernel32.dll!LoadLibraryExW": "Windows 2000",
    "kernel32.dll!LoadLibraryW": "Windows 2000",
    "kernel32.dll!LocalFree": "Windows 2000",
    "kernel32.dll!LockFileEx": "Windows 2000",
    "kernel32.dll!MoveFileExW": "Windows XP",
    "kernel32.dll!RaiseException": "Windows 2000",
    "kernel32.dll!RtlCaptureContext": "Windows XP",
    "kernel32.dll!RtlLookupFunctionEntry": "Windows XP",
    "kernel32.dll!RtlUnwindEx": "Windows XP",
    "kernel32.dll!RtlVirtualUnwind": "Windows XP",
    "kernel32.dll!MultiByteToWideChar": "Windows 2000",
    "kernel32.dll!QueryPerformanceCounter": "Windows 2000",
    "kernel32.dll!QueryPerformanceFrequency": "Windows 2000",
    "kernel32.dll!ReleaseSemaphore": "Windows 2000",
    "kernel32.dll!SetConsoleCtrlHandler": "Windows 2000",
    "kernel32.dll!SetConsoleCursorPosition": "Windows 2000",
    "kernel32.dll!SetEndOfFile": "Windows XP",
    "kernel32.dll!SetEvent": "Windows 2000",
    "kernel32.dll!SetFilePointerEx": "Windows XP",
    "kernel32.dll!SetLastError": "Windows 2000",
    "kernel32.dll!SetThreadExecutionState": "Windows 2000",
    "kernel32.dll!SetUnhandledExceptionFilter": "Windows 2000",
    "kernel32.dll!Sleep": "Windows 2000",
    "kernel32.dll!TerminateProcess": "Windows 2000",
    "kernel32.dll!TlsAlloc": "Windows 2000",
    "kernel32.dll!TlsFree": "Windows 2000",
    "kernel32.dll!TlsGetValue": "Windows 2000",
    "kernel32.dll!TlsSetValue": "Windows 2000",
    "kernel32.dll!UnlockFileEx": "Windows 2000",
    "kernel32.dll!VirtualProtect": "Windows 2000",
    "kernel32.dll!VirtualQuery": "Windows 2000",
    "kernel32.dll!WaitForSingleObject": "Windows 2000",
    "kernel32.dll!WideCharToMultiByte": "Windows 2000",
    "kernel32.dll!WriteFile": "Windows 2000",
    "kernel32.dll!__C_specific_handler": "Windows XP",
    "msvcrt.dll!___lc_codepage_func": "Windows 2000",
    "msvcrt.dll!___mb_cur_max_func": "Windows 2000",
    "msvcrt.dll!__getmainargs": "Windows 2000",
    "msvcrt.dll!__iob_func": "Windows 2000",
    "msvcrt.dll!__initenv": "Windows 2000",
    "msvcrt.dll!__p__wcmdln": "Windows 2000",
    "msvcrt.dll!__wgetmainargs": "Windows 2000",
    "msvcrt.dll!__winitenv": "Windows 2000",
    "msvcrt.dll!__mb_cur_max": "Windows 2000",
    "msvcrt.dll!__p__acmdln": "Windows 2000",
    "msvcrt.dll!__p__commode": "Windows 2000",
    "msvcrt.dll!__p__fmode": "Windows 2000",
    "msvcrt.dll!__set_app_type": "Windows 2000",
    "msvcrt.dll!__setusermatherr": "Windows 2000",
    "msvcrt.dll!_acmdln": "Windows 2000",
    "msvcrt.dll!_wcmdln": "Windows 2000",
    "msvcrt.dll!_amsg_exit": "Windows 2000",
    "msvcrt.dll!_assert": "Windows 2000",
    "msvcrt.dll!_beginthreadex": "Windows 2000",
    "msvcrt.dll!_cexit": "Windows 2000",
    "msvcrt.dll!_close": "Windows 2000",
    "msvcrt.dll!_commode": "Windows 2000",
    "msvcrt.dll!_errno": "Windows 2000",
    "msvcrt.dll!_fdopen": "Windows 2000",
    "msvcrt.dll!_fileno": "Windows 2000",
    "msvcrt.dll!_fmode": "Windows 2000",
    "msvcrt.dll!_get_osfhandle": "Windows 2000",
    "msvcrt.dll!_initterm": "Windows 2000",
    "msvcrt.dll!_iob": "Windows 2000",
    "msvcrt.dll!_lock": "Windows 2000",
    "msvcrt.dll!_onexit": "Windows 2000",
    "msvcrt.dll!_open_osfhandle": "Windows 2000",
    "msvcrt.dll!_read": "Windows 2000",
    "msvcrt.dll!_setmode": "Windows 2000",
    "msvcrt.dll!_unlock": "Windows 2000",
    "msvcrt.dll!_wfopen": "Windows 2000",
    "msvcrt.dll!abort": "Windows 2000",
    "msvcrt.dll!atoi": "Windows 2000",
    "msvcrt.dll!calloc": "Windows 2000",
    "msvcrt.dll!exit": "Windows 2000",
    "msvcrt.dll!fclose": "Windows 2000",
    "msvcrt.dll!fflush": "Windows 2000",
    "msvcrt.dll!fopen": "Windows 2000",
    "msvcrt.dll!fprintf": "Windows 2000",
    "msvcrt.dll!fputc": "Windows 2000",
    "msvcrt.dll!fputs": "Windows 2000",
    "msvcrt.dll!free": "Windows 2000",
    "msvcrt.dll!fwrite": "Windows 2000",
    "msvcrt.dll!localeconv": "Windows 2000",
    "msvcrt.dll!log10": "Windows 2000",
    "msvcrt.dll!malloc": "Windows 2000",
    "msvcrt.dll!memchr": "Windows 2000",
    "msvcrt.dll!memcmp": "Windows 2000",
    "msvcrt.dll!memcpy": "Windows 2000",
    "msvcrt.dll!memmove": "Windows 2000",
    "msvcrt.dll!memset": "Windows 2000",
    "msvcrt.dll!realloc": "Windows 2000",
    "msvcrt.dll!setlocale": "Windows 2000",
    "msvcrt.dll!setvbuf": "Windows 2000",
    "msvcrt.dll!signal": "Windows 2000",
    "msvcrt.dll!strchr": "Windows 2000",
    "msvcrt.dll!strcmp": "Windows 2000",
    "msvcrt.dll!strerror": "Windows 2000",
    "msvcrt.dll!strlen": "Windows 2000",
    "msvcrt.dll!strncmp": "Windows 2000",
    "msvcrt.dll!strrchr": "Windows 2000",
    "msvcrt.dll!vfprintf": "Windows 2000",
    "msvcrt.dll!wcslen": "Windows 2000",
    "msvcrt.dll!wcsncmp": "Windows 2000",
    "msvcrt.dll!wcsrchr": "Windows 2000",
    "nicaiu.dll!DAQmxCfgSampClkTiming": DRIVER,
    "nicaiu.dll!DAQmxClearTask": DRIVER,
    "nicaiu.dll!DAQmxCreateAIVoltageChan": DRIVER,
    "nicaiu.dll!DAQmxCreateTask": DRIVER,
    "nicaiu.dll!DAQmxGetExtendedErrorInfo": DRIVER,
    "nicaiu.dll!DAQmxReadAnalogF64": DRIVER,
    "nicaiu.dll!DAQmxStartTask": DRIVER,
    "nicaiu.dll!DAQmxStopTask": DRIVER,
    "wavegrab.dll!LVDLLStatus": DRIVER,
    "wavegrab.dll!VoltBurst": DRIVER,
    "wavegrab.dll!VoltBurstResult": DRIVER,
    "wavegrab.dll!WavegrabCancel": DRIVER,
    "wavegrab.dll!WavegrabClose": DRIVER,
    "wavegrab.dll!WavegrabExpandChannels": DRIVER,
    "wavegrab.dll!WavegrabGetNumber": DRIVER,
    "wavegrab.dll!WavegrabListDevices": DRIVER,
    "wavegrab.dll!WavegrabNew": DRIVER,
    "wavegrab.dll!WavegrabOpen": DRIVER,
    "wavegrab.dll!WavegrabRead": DRIVER,
    "wavegrab.dll!WavegrabSetNumber": DRIVER,
    "wavegrab.dll!WavegrabSetText": DRIVER,
    "wavegrab.dll!WavegrabStart": DRIVER,
    "wavegrab.dll!WavegrabVersion": DRIVER,
}


def _names(dll, text):
    return {f"{dll}!{name}" for name in text.split()}


# Every binary: what the C and C++ run-time start-up links into each.
_RUNTIME = _names("kernel32.dll", """
    DeleteCriticalSection EnterCriticalSection FreeLibrary GetLastError GetModuleHandleA
    GetProcAddress InitializeCriticalSection LeaveCriticalSection LoadLibraryA Sleep
    TlsGetValue VirtualProtect VirtualQuery
""") | _names("msvcrt.dll", """
    _amsg_exit _initterm _iob abort calloc free fwrite realloc strlen strncmp vfprintf
""")

# Every program: the run-time's program start-up and what their code shares.
_PROGRAM = _RUNTIME | _names("kernel32.dll", """
    CloseHandle CreateSemaphoreW GetCurrentThreadId GetFileType GetModuleHandleW
    GetStdHandle IsDBCSLeadByteEx LoadLibraryW MultiByteToWideChar ReleaseSemaphore
    SetLastError SetUnhandledExceptionFilter TlsAlloc TlsFree TlsSetValue
    WaitForSingleObject WideCharToMultiByte WriteFile
""") | _names("msvcrt.dll", """
    __mb_cur_max __p__commode __p__fmode
    __set_app_type __setusermatherr _cexit _close _errno _onexit _read atoi exit fflush
    fprintf fputc fputs localeconv malloc memchr memcmp memcpy memmove memset setlocale
    signal strchr strcmp strerror wcslen
""")
# The console programs' main: the command line and environment in the code page.
_NARROW_MAIN = _names("kernel32.dll", "GetStartupInfoA") | _names("msvcrt.dll", """
    __getmainargs __initenv __p__acmdln
""")
# voltkit's wmain (-municode): msvcrt splits the wide command line itself.
_WIDE_MAIN = _names("kernel32.dll", "GetStartupInfoW") | _names("msvcrt.dll", """
    __p__wcmdln __wgetmainargs __winitenv
""")

# The DLLs that link libgcc_eh (the unwinder): the kit's copy keeps its memory
# in a heap of its own, destroyed at unload (dll_runtime/).
_GCC_EH = _names("kernel32.dll", "HeapAlloc HeapCreate HeapDestroy HeapFree HeapReAlloc")

# Per binary, beyond the run-time.
ALLOWED = {
    "VoltBurst.exe": _PROGRAM | _NARROW_MAIN | _names("nicaiu.dll", """
    DAQmxCfgSampClkTiming DAQmxClearTask DAQmxCreateAIVoltageChan DAQmxCreateTask
    DAQmxGetExtendedErrorInfo DAQmxReadAnalogF64 DAQmxStartTask DAQmxStopTask
"""),
    "Grabtest.exe": _PROGRAM | _NARROW_MAIN | _names("msvcrt.dll", "_assert")
        | _names("wavegrab.dll", "LVDLLStatus VoltBurst"),
    # The wide-character command line and file names, Ctrl-C, the console
    # test, Pointread and its card driver loaded by full path (the long form
    # past MAX_PATH); the kit's
    # monotonic clock (the performance counter) and lock (with the events of
    # its condition); after a stop, the watch of a write that cannot be
    # cancelled; watch's block redrawn in place; the thread that writes a run
    # without end's rows, and the system kept up while a run goes on. No
    # SHELL32: it loads
    # USER32 and GDI32, and from Windows 7 on a process that has those gets
    # no logoff or shutdown event in its console handler.
    "voltkit.exe": _PROGRAM | _WIDE_MAIN | _names("kernel32.dll", """
    CreateEventA CreateThread FormatMessageA GetConsoleMode GetConsoleScreenBufferInfo
    GetCurrentProcess GetModuleFileNameW GetSystemDirectoryW LoadLibraryExW LocalFree
    QueryPerformanceCounter QueryPerformanceFrequency SetConsoleCtrlHandler
    SetConsoleCursorPosition SetEvent SetThreadExecutionState TerminateProcess
""") | _names("msvcrt.dll", "_assert _beginthreadex _fileno _setmode _wfopen fclose log10 wcsncmp")
        # Its output files: which names are one file, a new file beside each
        # that takes its name when whole, cut back to its last whole row.
        | _names("kernel32.dll", """
    CloseHandle CompareStringW CreateFileW DeleteFileW GetCurrentProcessId
    GetFileInformationByHandle GetFileType GetFullPathNameW MoveFileExW SetEndOfFile
    SetFilePointerEx
""") | _names("msvcrt.dll", "_close _fdopen _get_osfhandle _open_osfhandle setvbuf")
        | _names("wavegrab.dll", """
    WavegrabCancel WavegrabClose WavegrabExpandChannels WavegrabGetNumber WavegrabListDevices
    WavegrabNew WavegrabRead WavegrabSetNumber WavegrabSetText WavegrabStart WavegrabVersion
"""),
    # No USER32: the report's message box is bound from the system folder when needed.
    # Its driver found and named through the wide functions (any folder, any
    # length); the configurable acquisitions add the performance counter
    # (their clock), the events a close waits on for the call it cancelled and
    # what the C++ library's strings and number texts bring.
    "Wavegrab.dll": _RUNTIME | _GCC_EH | _names("kernel32.dll", """
    CloseHandle CreateEventA CreateSemaphoreW GetCurrentThreadId GetFullPathNameW GetModuleFileNameW
    GetModuleHandleExA GetModuleHandleW GetStdHandle GetSystemDirectoryW HeapAlloc HeapCreate
    HeapDestroy HeapFree IsDBCSLeadByteEx LoadLibraryExW LoadLibraryW MultiByteToWideChar
    QueryPerformanceCounter QueryPerformanceFrequency ReleaseSemaphore SetEvent SetLastError
    TlsAlloc TlsFree TlsSetValue WaitForSingleObject WideCharToMultiByte WriteFile
""")
        | _names("msvcrt.dll", """
    __mb_cur_max _assert _close _errno _lock _read _unlock atoi fputc fputs localeconv malloc
    memchr memcmp memcpy memmove memset setlocale strchr strcmp strerror strrchr wcslen
    wcsncmp wcsrchr
"""),
    # memcpy and IsDBCSLeadByteEx: the texts AI_OnePointStatus and
    # PointreadVersion hand back, cut between whole characters.
    "Pointread.dll": _RUNTIME | _names("d2k-dask.dll", """
    D2K_AI_CH_Config D2K_AI_VReadChannel D2K_Register_Card D2K_Release_Card
""")
        | _names("kernel32.dll", """
    IsDBCSLeadByteEx
""")
        | _names("msvcrt.dll", """
    _lock _unlock memcpy
"""),
    # The trace's name read and opened through the wide functions; the kit's
    # monotonic clock (the performance counter) for the tasks' real time.
    "nicaiu.dll": _RUNTIME | _GCC_EH | _names("kernel32.dll", """
    CloseHandle CreateEventA CreateFileW CreateSemaphoreW FormatMessageA
    GetCurrentThreadId GetEnvironmentVariableA GetEnvironmentVariableW GetFullPathNameW
    GetModuleHandleW IsDBCSLeadByteEx LoadLibraryW LocalFree LockFileEx MultiByteToWideChar
    QueryPerformanceCounter QueryPerformanceFrequency ReleaseSemaphore SetEvent SetLastError
    TlsAlloc TlsFree TlsSetValue UnlockFileEx WaitForSingleObject WideCharToMultiByte
    WriteFile
""")
        | _names("msvcrt.dll", """
    __mb_cur_max _assert _close _errno _lock _read _unlock atoi fputc fputs localeconv
    malloc memchr memcmp memcpy memmove memset setlocale strchr strcmp strerror wcslen
    wcsncmp
"""),
    # The same simulator core as nicaiu.dll: the locked trace append, the same run-time parts.
    "D2K-DASK.dll": _RUNTIME | _GCC_EH | _names("kernel32.dll", """
    CloseHandle CreateEventA CreateFileW CreateSemaphoreW FormatMessageA
    GetCurrentThreadId GetEnvironmentVariableA GetEnvironmentVariableW GetFullPathNameW
    GetModuleHandleW IsDBCSLeadByteEx LoadLibraryW LocalFree LockFileEx MultiByteToWideChar
    ReleaseSemaphore SetEvent SetLastError TlsAlloc TlsFree TlsSetValue UnlockFileEx
    WaitForSingleObject WideCharToMultiByte WriteFile
""")
        | _names("msvcrt.dll", """
    __mb_cur_max _assert _close _errno _lock _read _unlock atoi fputc fputs localeconv
    malloc memchr memcmp memcpy memmove memset setlocale strchr strcmp strerror wcslen
    wcsncmp
"""),
}

# A fixture that imports one function of each age; the test expects refusals.
FIXTURES = {
    "floor_fixture.dll": _names("kernel32.dll", "GetTickCount GetTickCount64"),
    "floor_fixture_unlisted": _names("kernel32.dll", "GetTickCount64"),
}

# The x64 C run-time reaches through functions, or data of other names, what
# the x86 one has as data.
_X64_NAMES = {
    "msvcrt.dll!_iob": "msvcrt.dll!__iob_func",
    "msvcrt.dll!__mb_cur_max": "msvcrt.dll!___mb_cur_max_func",
    "msvcrt.dll!__p__acmdln": "msvcrt.dll!_acmdln",
    "msvcrt.dll!__p__wcmdln": "msvcrt.dll!_wcmdln",
    "msvcrt.dll!__p__commode": "msvcrt.dll!_commode",
    "msvcrt.dll!__p__fmode": "msvcrt.dll!_fmode",
}
# What x64's table-based exception handling links into every binary; the
# programs' start-up also has the system's handler of C exceptions.
_X64_RUNTIME = _names("kernel32.dll", """
    RaiseException RtlCaptureContext RtlLookupFunctionEntry RtlUnwindEx RtlVirtualUnwind
""") | _names("msvcrt.dll", "___lc_codepage_func")
_X64_PROGRAM = _X64_RUNTIME | _names("kernel32.dll", "__C_specific_handler")


def _for_x64(name, allowed):
    return {_X64_NAMES.get(pair, pair) for pair in allowed} | (
        _X64_PROGRAM if name.endswith(".exe") else _X64_RUNTIME)


ALLOWED_64 = {name: _for_x64(name, allowed) for name, allowed in ALLOWED.items()}
# Its fixture's newer function is newer than the x64 floor.
FIXTURES_64 = {
    "floor_fixture.dll": _names("kernel32.dll", "GetTickCount GetSystemTimePreciseAsFileTime"),
    "floor_fixture_unlisted": _names("kernel32.dll", "GetSystemTimePreciseAsFileTime"),
}

# Per build: its lists and its fixture's.
TABLES = {32: (ALLOWED, FIXTURES), 64: (ALLOWED_64, FIXTURES_64)}
