# Cross build for 64-bit Windows (x64) with mingw-w64; tests run under wine64
# in a 64-bit prefix.
set(KIT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KIT_WINEARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
