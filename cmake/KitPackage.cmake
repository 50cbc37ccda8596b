# The release packages (cpack --preset <preset>): VoltKit-<version>-win32.zip
# and VoltKit-<version>-win64.zip from the Windows builds (x86, x64),
# VoltKit-<version>-linux-<processor>.tar.gz natively; each holds the
# installed tree under one top folder of the package's name. A project that
# has the kit as a subproject packs itself.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()
set(CPACK_PACKAGE_NAME VoltKit)
set(CPACK_PACKAGE_VENDOR "VoltKit developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  math(EXPR kit_windows_bits "${CMAKE_SIZEOF_VOID_P} * 8")
  set(CPACK_PACKAGE_FILE_NAME VoltKit-${PROJECT_VERSION}-win${kit_windows_bits})
  set(kit_package_suffix .zip)
else()
  set(CPACK_GENERATOR TGZ)
  string(TOLOWER ${CMAKE_SYSTEM_NAME} kit_system)
  set(CPACK_PACKAGE_FILE_NAME VoltKit-${PROJECT_VERSION}-${kit_system}-${CMAKE_SYSTEM_PROCESSOR})
  set(kit_package_suffix .tar.gz)
endif()
# The package file, for the tests that unpack it.
set(KIT_PACKAGE_FILE ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}${kit_package_suffix})
include(CPack)
