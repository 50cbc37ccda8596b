# The voltkit wheel, voltkit-<version>-py3-none-<platform>.whl in
# build/<preset>/python/: the package's sources staged with the kit's
# libraries inside and, in voltkit/standins/, the stand-ins with copies of
# the libraries that load them from beside them (on Windows Wavegrab takes
# its driver only from the system directory or its own folder). Built
# offline by Debian's python3-build with --no-isolation. Not in sanitizer
# builds, whose libraries no plain Python can load.
if(KIT_SANITIZE)
  return()
endif()

# Debian's, which has the build front end, setuptools and wheel.
find_program(KIT_PYPROJECT_BUILD pyproject-build HINTS /usr/bin REQUIRED)

# A wheel holds one bitness: the libraries it carries are x86's or x64's.
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(KIT_WHEEL_PLATFORM win_amd64)
elseif(WIN32)
  set(KIT_WHEEL_PLATFORM win32)
else()
  string(TOLOWER "${CMAKE_SYSTEM_NAME}_${CMAKE_SYSTEM_PROCESSOR}" KIT_WHEEL_PLATFORM)
endif()
set(KIT_WHEEL_DIR ${PROJECT_BINARY_DIR}/python)
set(KIT_WHEEL_FILE ${KIT_WHEEL_DIR}/voltkit-${PROJECT_VERSION}-py3-none-${KIT_WHEEL_PLATFORM}.whl)
# The package as the wheel holds it, for the tests.
set(KIT_WHEEL_STAGE ${KIT_WHEEL_DIR}/stage)

configure_file(${CMAKE_CURRENT_LIST_DIR}/python/_version.py.in
               ${KIT_WHEEL_DIR}/generated/_version.py @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/python/setup.cfg.in
               ${KIT_WHEEL_DIR}/generated/setup.cfg @ONLY)
file(GLOB kit_python_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/python/voltkit/*.py)

add_custom_command(
  OUTPUT ${KIT_WHEEL_FILE}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DGENERATED=${KIT_WHEEL_DIR}/generated
          -DSTAGE=${KIT_WHEEL_STAGE} -DOUTDIR=${KIT_WHEEL_DIR} -DBUILD=${KIT_PYPROJECT_BUILD}
          -DWAVEGRAB=$<TARGET_FILE:wavegrab> -DPOINTREAD=$<TARGET_FILE:pointread>
          -DNICAIU=$<TARGET_FILE:nicaiu> -DD2KDASK=$<TARGET_FILE:d2kdask>
          -P ${CMAKE_CURRENT_LIST_DIR}/python/build_wheel.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/python/build_wheel.cmake ${kit_python_sources}
          ${PROJECT_SOURCE_DIR}/python/pyproject.toml ${PROJECT_SOURCE_DIR}/python/setup.py
          ${PROJECT_SOURCE_DIR}/standins/README.md ${PROJECT_SOURCE_DIR}/LICENSE
          ${KIT_WHEEL_DIR}/generated/_version.py
          ${KIT_WHEEL_DIR}/generated/setup.cfg wavegrab pointread nicaiu d2kdask
  COMMENT "Python wheel ${KIT_WHEEL_FILE}"
  VERBATIM)
add_custom_target(python_wheel ALL DEPENDS ${KIT_WHEEL_FILE})
