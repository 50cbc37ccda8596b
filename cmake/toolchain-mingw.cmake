# Cross build for Windows with mingw-w64, for the target the including
# toolchain file names (KIT_MINGW_TRIPLE, CMAKE_SYSTEM_PROCESSOR and
# KIT_WINEARCH, the wine prefix its tests run in); tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)

# The win32 thread model: no winpthreads, whose imports (GetTickCount64), TLS
# slot per module load and process-wide exception handler the kit's floor
# (Windows XP SP3, for x64 Windows 7 SP1) and its hosts cannot take. Its C++
# library has no std::mutex or std::thread; the kit uses the system's
# critical sections and threads instead.
set(CMAKE_C_COMPILER ${KIT_MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${KIT_MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${KIT_MINGW_TRIPLE}-windres)
set(CMAKE_DLLTOOL ${KIT_MINGW_TRIPLE}-dlltool)
set(CMAKE_OBJDUMP ${KIT_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${KIT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The build tree's wine runner (cmake/KitTesting.cmake writes it).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
