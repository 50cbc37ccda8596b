"""The functions each Windows binary of the kit may import, and the oldest
Windows that has each one. windows_floor.py checks a binary's import table
against its list: an import missing here fails until it is added with its
version, and nothing may be newer than Windows XP SP3.

Versions are the platform documentation's "minimum supported client" (the
documentation no longer goes below Windows 2000). msvcrt.dll is the system's
own C run-time, part of Windows since Windows 2000 (and before).
"""

# Oldest first; a binary must load on the floor.
VERSIONS = ["Windows 2000", "Windows XP", "Windows XP SP1", "Windows XP SP2", "Windows XP SP3",
            "Windows Vista", "Windows 7", "Windows 8"]
FLOOR = "Windows XP SP3"

# The kit's own libraries and the vendors' drivers: no Windows version.
DRIVER = None

# DLL!function: the oldest Windows that has it.
SINCE = {
    "d2k-dask.dll!D2K_AI_CH_Config": DRIVER,
    "d2k-dask.dll!D2K_AI_VReadChannel": DRIVER,
    "d2k-dask.dll!D2K_Register_Card": DRIVER,
    "d2k-dask.dll!D2K_Release_Card": DRIVER,
    "kernel32.dll!CloseHandle": "Windows 2000",
    "kernel32.dll!CreateEventA": "Windows 2000",
    "kernel32.dll!CreateFileA": "Windows 2000",
    "kernel32.dll!CreateSemaphoreW": "Windows 2000",
    "kernel32.dll!DeleteCriticalSection": "Windows 2000",
    "kernel32.dll!EnterCriticalSection": "Windows 2000",
    "kernel32.dll!FormatMessageA": "Windows 2000",
    "kernel32.dll!FreeLibrary": "Windows 2000",
    "kernel32.dll!GetCommandLineW": "Windows 2000",
    "kernel32.dll!GetConsoleMode": "Windows 2000",
    "kernel32.dll!GetCurrentThreadId": "Windows 2000",
    "kernel32.dll!GetEnvironmentVariableA": "Windows 2000",
    "kernel32.dll!GetLastError": "Windows 2000",
    "kernel32.dll!GetModuleFileNameA": "Windows 2000",
    "kernel32.dll!GetModuleFileNameW": "Windows 2000",
    "kernel32.dll!GetModuleHandleA": "Windows 2000",
    "kernel32.dll!GetModuleHandleExA": "Windows XP",
    "kernel32.dll!GetModuleHandleW": "Windows 2000",
    "kernel32.dll!GetProcAddress": "Windows 2000",
    "kernel32.dll!GetStartupInfoA": "Windows 2000",
    "kernel32.dll!GetStdHandle": "Windows 2000",
    "kernel32.dll!GetSystemDirectoryA": "Windows 2000",
    "kernel32.dll!GetSystemDirectoryW": "Windows 2000",
    "kernel32.dll!GetSystemTimeAsFileTime": "Windows 2000",
    "kernel32.dll!GetTickCount": "Windows 2000",
    "kernel32.dll!GetTickCount64": "Windows Vista",
    "kernel32.dll!GetTimeZoneInformation": "Windows 2000",
    "kernel32.dll!HeapAlloc": "Windows 2000",
    "kernel32.dll!HeapCreate": "Windows 2000",
    "kernel32.dll!HeapDestroy": "Windows 2000",
    "kernel32.dll!HeapFree": "Windows 2000",
    "kernel32.dll!InitializeCriticalSection": "Windows 2000",
    "kernel32.dll!IsDBCSLeadByteEx": "Windows 2000",
    "kernel32.dll!LeaveCriticalSection": "Windows 2000",
    "kernel32.dll!LoadLibraryA": "Windows 2000",
    "kernel32.dll!LoadLibraryExA": "Windows 2000",
    "kernel32.dll!LoadLibraryExW": "Windows 2000",
    "kernel32.dll!LoadLibraryW": "Windows 2000",
    "kernel32.dll!LocalFree": "Windows 2000",
    "kernel32.dll!LockFileEx": "Windows 2000",
    "kernel32.dll!MultiByteToWideChar": "Windows 2000",
    "kernel32.dll!QueryPerformanceCounter": "Windows 2000",
    "kernel32.dll!QueryPerformanceFrequency": "Windows 2000",
    "kernel32.dll!ReleaseSemaphore": "Windows 2000",
    "kernel32.dll!SetConsoleCtrlHandler": "Windows 2000",
    "kernel32.dll!SetEvent": "Windows 2000",
    "kernel32.dll!SetLastError": "Windows 2000",
    "kernel32.dll!SetUnhandledExceptionFilter": "Windows 2000",
    "kernel32.dll!Sleep": "Windows 2000",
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
    "msvcrt.dll!__getmainargs": "Windows 2000",
    "msvcrt.dll!__initenv": "Windows 2000",
    "msvcrt.dll!__mb_cur_max": "Windows 2000",
    "msvcrt.dll!__p__acmdln": "Windows 2000",
    "msvcrt.dll!__p__commode": "Windows 2000",
    "msvcrt.dll!__p__fmode": "Windows 2000",
    "msvcrt.dll!__set_app_type": "Windows 2000",
    "msvcrt.dll!__setusermatherr": "Windows 2000",
    "msvcrt.dll!_amsg_exit": "Windows 2000",
    "msvcrt.dll!_assert": "Windows 2000",
    "msvcrt.dll!_cexit": "Windows 2000",
    "msvcrt.dll!_close": "Windows 2000",
    "msvcrt.dll!_errno": "Windows 2000",
    "msvcrt.dll!_fileno": "Windows 2000",
    "msvcrt.dll!_initterm": "Windows 2000",
    "msvcrt.dll!_iob": "Windows 2000",
    "msvcrt.dll!_lock": "Windows 2000",
    "msvcrt.dll!_onexit": "Windows 2000",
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
    "msvcrt.dll!signal": "Windows 2000",
    "msvcrt.dll!strchr": "Windows 2000",
    "msvcrt.dll!strcmp": "Windows 2000",
    "msvcrt.dll!strerror": "Windows 2000",
    "msvcrt.dll!strlen": "Windows 2000",
    "msvcrt.dll!strncmp": "Windows 2000",
    "msvcrt.dll!strrchr": "Windows 2000",
    "msvcrt.dll!vfprintf": "Windows 2000",
    "msvcrt.dll!wcslen": "Windows 2000",
    "nicaiu.dll!DAQmxCfgSampClkTiming": DRIVER,
    "nicaiu.dll!DAQmxClearTask": DRIVER,
    "nicaiu.dll!DAQmxCreateAIVoltageChan": DRIVER,
    "nicaiu.dll!DAQmxCreateTask": DRIVER,
    "nicaiu.dll!DAQmxGetExtendedErrorInfo": DRIVER,
    "nicaiu.dll!DAQmxReadAnalogF64": DRIVER,
    "nicaiu.dll!DAQmxStartTask": DRIVER,
    "nicaiu.dll!DAQmxStopTask": DRIVER,
    "shell32.dll!CommandLineToArgvW": "Windows 2000",
    "wavegrab.dll!LVDLLStatus": DRIVER,
    "wavegrab.dll!VoltBurst": DRIVER,
    "wavegrab.dll!VoltBurstResult": DRIVER,
    "wavegrab.dll!WavegrabCancel": DRIVER,
    "wavegrab.dll!WavegrabClose": DRIVER,
    "wavegrab.dll!WavegrabExpandChannels": DRIVER,
    "wavegrab.dll!WavegrabListDevices": DRIVER,
    "wavegrab.dll!WavegrabNew": DRIVER,
    "wavegrab.dll!WavegrabOpen": DRIVER,
    "wavegrab.dll!WavegrabRead": DRIVER,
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

# Both programs: the run-time's program start-up and what their code shares.
_PROGRAM = _RUNTIME | _names("kernel32.dll", """
    CloseHandle CreateSemaphoreW GetCurrentThreadId GetModuleHandleW GetStartupInfoA
    GetStdHandle IsDBCSLeadByteEx LoadLibraryW MultiByteToWideChar ReleaseSemaphore
    SetLastError SetUnhandledExceptionFilter TlsAlloc TlsFree TlsSetValue
    WaitForSingleObject WideCharToMultiByte WriteFile
""") | _names("msvcrt.dll", """
    __getmainargs __initenv __mb_cur_max __p__acmdln __p__commode __p__fmode
    __set_app_type __setusermatherr _cexit _close _errno _onexit _read atoi exit fflush
    fprintf fputc fputs localeconv malloc memchr memcmp memcpy memmove memset setlocale
    signal strchr strcmp strerror wcslen
""")

# Per binary, beyond the run-time.
ALLOWED = {
    "VoltBurst.exe": _PROGRAM | _names("nicaiu.dll", """
    DAQmxCfgSampClkTiming DAQmxClearTask DAQmxCreateAIVoltageChan DAQmxCreateTask
    DAQmxGetExtendedErrorInfo DAQmxReadAnalogF64 DAQmxStartTask DAQmxStopTask
"""),
    "Grabtest.exe": _PROGRAM | _names("msvcrt.dll", "_assert")
        | _names("wavegrab.dll", "LVDLLStatus VoltBurst"),
    # The wide-character command line and file names, Ctrl-C, the console
    # test, Pointread and its card driver loaded by full path.
    "voltkit.exe": _PROGRAM | _names("kernel32.dll", """
    FormatMessageA GetCommandLineW GetConsoleMode GetModuleFileNameW GetSystemDirectoryW
    GetTickCount LoadLibraryExW LocalFree SetConsoleCtrlHandler
""") | _names("msvcrt.dll", "_assert _fileno _setmode _wfopen fclose log10")
        | _names("shell32.dll", "CommandLineToArgvW")
        | _names("wavegrab.dll", """
    WavegrabCancel WavegrabClose WavegrabExpandChannels WavegrabListDevices WavegrabNew
    WavegrabOpen WavegrabRead WavegrabVersion
"""),
    # No USER32: the report's message box is bound from the system folder when needed.
    # The configurable acquisitions add the performance counter (their clock)
    # and what the C++ library's strings and number texts bring along.
    "Wavegrab.dll": _RUNTIME | _names("kernel32.dll", """
    CloseHandle CreateSemaphoreW GetCurrentThreadId GetModuleFileNameA GetModuleHandleExA
    GetModuleHandleW GetStdHandle GetSystemDirectoryA HeapAlloc HeapCreate HeapDestroy
    HeapFree IsDBCSLeadByteEx LoadLibraryExA LoadLibraryW MultiByteToWideChar
    QueryPerformanceCounter QueryPerformanceFrequency ReleaseSemaphore SetLastError TlsAlloc
    TlsFree TlsSetValue WaitForSingleObject WideCharToMultiByte WriteFile
""")
        | _names("msvcrt.dll", """
    __mb_cur_max _assert _close _errno _lock _read _unlock atoi fputc fputs localeconv malloc
    memchr memcmp memcpy memmove memset setlocale strchr strcmp strerror strrchr wcslen
"""),
    # memcpy: the texts AI_OnePointStatus and PointreadVersion hand back.
    "Pointread.dll": _RUNTIME | _names("d2k-dask.dll", """
    D2K_AI_CH_Config D2K_AI_VReadChannel D2K_Register_Card D2K_Release_Card
""")
        | _names("msvcrt.dll", """
    _lock _unlock memcpy
"""),
    "nicaiu.dll": _RUNTIME | _names("kernel32.dll", """
    CloseHandle CreateEventA CreateFileA CreateSemaphoreW FormatMessageA
    GetCurrentThreadId GetEnvironmentVariableA GetModuleHandleW GetSystemTimeAsFileTime
    GetTimeZoneInformation IsDBCSLeadByteEx LoadLibraryW LocalFree LockFileEx
    MultiByteToWideChar ReleaseSemaphore SetEvent SetLastError TlsAlloc TlsFree
    TlsSetValue UnlockFileEx WaitForSingleObject WideCharToMultiByte WriteFile
""")
        | _names("msvcrt.dll", """
    __mb_cur_max _assert _close _errno _lock _read _unlock atoi fputc fputs localeconv
    malloc memchr memcmp memcpy memmove memset setlocale strchr strcmp strerror wcslen
"""),
    # The same simulator core as nicaiu.dll: the locked trace append, the same run-time parts.
    "D2K-DASK.dll": _RUNTIME | _names("kernel32.dll", """
    CloseHandle CreateEventA CreateFileA CreateSemaphoreW FormatMessageA
    GetCurrentThreadId GetEnvironmentVariableA GetModuleHandleW IsDBCSLeadByteEx
    LoadLibraryW LocalFree LockFileEx MultiByteToWideChar ReleaseSemaphore SetEvent
    SetLastError TlsAlloc TlsFree TlsSetValue UnlockFileEx WaitForSingleObject
    WideCharToMultiByte WriteFile
""")
        | _names("msvcrt.dll", """
    __mb_cur_max _assert _close _errno _lock _read _unlock atoi fputc fputs localeconv
    malloc memchr memcmp memcpy memmove memset setlocale strchr strcmp strerror wcslen
"""),
}

# A fixture that imports one function of each age; the test expects refusals.
FIXTURES = {
    "floor_fixture.dll": _names("kernel32.dll", "GetTickCount GetTickCount64"),
    "floor_fixture_unlisted": _names("kernel32.dll", "GetTickCount64"),
}
