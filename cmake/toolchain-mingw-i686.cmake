# Cross build for 32-bit Windows (x86) with mingw-w64; tests run under wine
# in a 32-bit prefix.
set(KIT_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KIT_WINEARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
