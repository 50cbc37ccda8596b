# What `cmake --install` puts where. Both platforms: the public headers in
# include/, the examples, the licence, the change log, the reference in docs/,
# the voltkit wheel in python/, a README.txt on how to use the unpacked tree,
# the stand-in drivers apart from the kit in standins/ with their reference
# (settings, traces, results). Windows: the deliverables in bin/, import
# libraries for Visual C++ and MinGW in lib/. Linux: the libraries in lib/
# with a CMake package and pkg-config files, the programs in bin/.
# The folders are GNUInstallDirs' (the root CMakeLists.txt keeps lib/ and docs/).
set(KIT_PACKAGE_FILES ${CMAKE_CURRENT_LIST_DIR}/package)
set(KIT_PACKAGE_BUILD_DIR ${PROJECT_BINARY_DIR}/package_files)

install(FILES ${PROJECT_SOURCE_DIR}/include/wavegrab.h ${PROJECT_SOURCE_DIR}/include/pointread.h
              ${KIT_VERSION_HEADER}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION .)
# The references; the map of the sources (architecture.md) is for who works on
# the kit, not for who installs it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "architecture.md" EXCLUDE)
if(DEFINED KIT_WHEEL_FILE)
  install(FILES ${KIT_WHEEL_FILE} DESTINATION python)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/standins/README.md DESTINATION standins)
install(FILES ${PROJECT_SOURCE_DIR}/examples/c/voltkit_example.c DESTINATION examples/c)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/examples/python/voltkit_example.py
        DESTINATION examples/python)

if(WIN32)
  # As files, not targets: the linker's own import libraries stay out of lib/,
  # which holds those made from the .def files (kit_import_library ... SDK).
  install(PROGRAMS $<TARGET_FILE:voltburst> $<TARGET_FILE:grabtest> $<TARGET_FILE:voltkit>
                   $<TARGET_FILE:wavegrab> $<TARGET_FILE:pointread>
          DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(PROGRAMS $<TARGET_FILE:nicaiu> $<TARGET_FILE:d2kdask> DESTINATION standins)
  # README.txt says which package it is in, and where that bitness's drivers go.
  math(EXPR KIT_README_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
  # Where a text below goes on in a line of its own: the CR LF that the file's
  # lines end with, and the indent.
  set(line_start "\r\n            ")
  if(KIT_README_BITS EQUAL 64)
    set(KIT_README_MACHINE x64)
    set(KIT_README_SYSTEM_DIRECTORY "C:\\Windows\\System32 of 64-bit Windows")
    set(KIT_README_SYSTEM_DIRECTORY_ZH "64 位 Windows 的 C:\\Windows\\System32")
    set(KIT_README_CARD_DRIVER_NOTE
        "${line_start}The name of ADLINK's 64-bit library is not confirmed here: this"
        "${line_start}package expects ${KIT_D2KDASK_RUNTIME_NAME} (a build setting, docs/sdk.md).")
    set(KIT_README_CARD_DRIVER_NOTE_ZH
        "${line_start}ADLINK 64 位驱动库的文件名在此未经确认：本包使用"
        "${line_start}${KIT_D2KDASK_RUNTIME_NAME}（可在构建时设置，见 docs/sdk.md）。")
    list(JOIN KIT_README_CARD_DRIVER_NOTE "" KIT_README_CARD_DRIVER_NOTE)
    list(JOIN KIT_README_CARD_DRIVER_NOTE_ZH "" KIT_README_CARD_DRIVER_NOTE_ZH)
  else()
    set(KIT_README_MACHINE x86)
    set(KIT_README_SYSTEM_DIRECTORY
        "C:\\Windows\\System32; on 64-bit Windows the 32-bit one, SysWOW64")
    set(KIT_README_SYSTEM_DIRECTORY_ZH
        "C:\\Windows\\System32；64 位${line_start}Windows 上为 32 位系统目录 SysWOW64")
    set(KIT_README_CARD_DRIVER_NOTE "")
    set(KIT_README_CARD_DRIVER_NOTE_ZH "")
  endif()
  # CR LF, so that Notepad on XP and 7 shows its lines.
  configure_file(${KIT_PACKAGE_FILES}/README-windows.txt ${KIT_PACKAGE_BUILD_DIR}/README.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${KIT_PACKAGE_BUILD_DIR}/README.txt DESTINATION .)
  return()
endif()

install(TARGETS wavegrab pointread LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Each installed binary carries one runpath in both trees: a runpath that the
# install rewrote would make CMake pad the build tree's with empty entries,
# which name the current directory. The programs find the kit's libraries
# beside them in the build tree and in lib/ installed (voltkit's point finds
# Pointread by the same runpath, cli/CMakeLists.txt); the drivers come
# from the system (or the stand-ins, through LD_LIBRARY_PATH), a linked
# driver outside the kit from its own folder.
set_target_properties(voltburst grabtest voltkit pointread nicaiu d2kdask PROPERTIES
                      BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH_USE_LINK_PATH ON)
file(RELATIVE_PATH kit_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(voltburst grabtest voltkit PROPERTIES
                      INSTALL_RPATH "$ORIGIN;$ORIGIN/${kit_bin_to_lib}")
install(TARGETS voltburst grabtest voltkit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS nicaiu d2kdask LIBRARY DESTINATION standins)
install(FILES ${PROJECT_SOURCE_DIR}/examples/c/CMakeLists.txt DESTINATION examples/c)
configure_file(${KIT_PACKAGE_FILES}/README-linux.txt ${KIT_PACKAGE_BUILD_DIR}/README.txt @ONLY)
install(FILES ${KIT_PACKAGE_BUILD_DIR}/README.txt DESTINATION .)

include(CMakePackageConfigHelpers)
set(KIT_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VoltKit)
set(KIT_INSTALL_STANDINSDIR standins)
configure_package_config_file(${KIT_PACKAGE_FILES}/VoltKitConfig.cmake.in
                              ${KIT_PACKAGE_BUILD_DIR}/VoltKitConfig.cmake
                              INSTALL_DESTINATION ${KIT_CMAKE_PACKAGE_DIR}
                              PATH_VARS CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR
                                        KIT_INSTALL_STANDINSDIR)
write_basic_package_version_file(${KIT_PACKAGE_BUILD_DIR}/VoltKitConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${KIT_PACKAGE_BUILD_DIR}/VoltKitConfig.cmake
              ${KIT_PACKAGE_BUILD_DIR}/VoltKitConfigVersion.cmake
        DESTINATION ${KIT_CMAKE_PACKAGE_DIR})

# pkg-config: one file per library, relocatable (the prefix is found from the
# file's own folder, so the unpacked archive works wherever it lies).
set(KIT_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH KIT_PC_TO_PREFIX /${KIT_PC_DIR} /)
function(kit_install_pkg_config library description link_extra)
  set(KIT_PC_LIBRARY ${library})
  set(KIT_PC_DESCRIPTION ${description})
  set(KIT_PC_LINK_EXTRA "${link_extra}")
  configure_file(${KIT_PACKAGE_FILES}/library.pc.in ${KIT_PACKAGE_BUILD_DIR}/${library}.pc @ONLY)
  install(FILES ${KIT_PACKAGE_BUILD_DIR}/${library}.pc DESTINATION ${KIT_PC_DIR})
endfunction()
kit_install_pkg_config(wavegrab "configurable voltage acquisitions on NI-DAQmx devices" "")
# libpointread.so links the card driver: the link resolves it from the
# package's stand-ins (-rpath-link, a link-time search only), so a consumer
# links without the vendor's driver installed and runs with whichever driver
# the system's search finds.
kit_install_pkg_config(pointread "one voltage reading from an ADLINK DAQ-2204 card"
                       " -Wl,-rpath-link,\${prefix}/standins")
