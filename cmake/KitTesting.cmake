# Test support: GoogleTest built from Debian's sources with the toolchain at
# hand (so the cross build gets a Windows GoogleTest), and the helpers that
# register tests natively or under wine.

set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(t gtest gtest_main gmock gmock_main)
  target_compile_options(${t} PRIVATE -Wno-error)
endforeach()
if(WIN32)
  # The win32 thread model lacks std::mutex: GoogleTest gets its Notification
  # from its custom-port hook (tests/support/gtest_win32).
  target_include_directories(gtest BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/tests/support/gtest_win32)
endif()

include(GoogleTest)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KIT_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(KIT_WINE_RUN ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh)

# Every test carries labels that say what kind of test it is, so a test
# preset (or ctest -L) runs one group; tests/README.md lists them. Tests run
# under wine also get the label wine.
if(WIN32)
  # One wine prefix per build tree, created once before the first test.
  set(KIT_TEST_ENVIRONMENT "KIT_WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")
  add_test(NAME wineprefix_init COMMAND ${KIT_WINE_RUN} wineboot --init)
  set_tests_properties(wineprefix_init PROPERTIES FIXTURES_SETUP wineprefix
                       ENVIRONMENT "${KIT_TEST_ENVIRONMENT}" LABELS wine)
else()
  set(KIT_TEST_ENVIRONMENT "")
endif()

# kit_test_labels(<test>... LABELS <label>...): adds the labels to the tests.
function(kit_test_labels)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    message(FATAL_ERROR "kit_test_labels(${ARG_UNPARSED_ARGUMENTS}): no LABELS")
  endif()
  set_property(TEST ${ARG_UNPARSED_ARGUMENTS} APPEND PROPERTY LABELS ${ARG_LABELS})
endfunction()

# kit_test_properties(<test>... LABELS <label>...): the labels, and the
# environment and fixtures every test of the kit's binaries needs.
function(kit_test_properties)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  set(labels ${ARG_LABELS})
  if(WIN32)
    list(APPEND labels wine)
  endif()
  kit_test_labels(${ARG_UNPARSED_ARGUMENTS} LABELS ${labels})
  foreach(t ${ARG_UNPARSED_ARGUMENTS})
    if(WIN32)
      set_tests_properties(${t} PROPERTIES FIXTURES_REQUIRED wineprefix
                           ENVIRONMENT "${KIT_TEST_ENVIRONMENT}")
    endif()
  endforeach()
endfunction()

# kit_add_gtest(<name> SOURCES ... [LIBS ...] LABELS ...): a GoogleTest
# program. Natively each case is its own CTest test; under wine the program is
# one test, since a wine start per case would dominate the run.
function(kit_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    message(FATAL_ERROR "kit_add_gtest(${name}): no LABELS")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gtest_main
                                        GTest::gmock)
  target_compile_definitions(${name} PRIVATE KIT_BIN_DIR="${KIT_BIN_DIR}")
  if(WIN32)
    add_test(NAME ${name} COMMAND ${name})
    kit_test_properties(${name} LABELS ${ARG_LABELS})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES
                         PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# kit_add_python_test(<name> <script> [args...] LABELS <label>...): a test
# driven from Python on the build machine; it gets --bin <dir> and, for the
# Windows build, --wine <runner> so the same script runs the Windows binaries
# under wine. LABELS comes last: what follows it are labels.
function(kit_add_python_test name script)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "LABELS")
  set(cmd ${Python3_EXECUTABLE} ${script} --bin ${KIT_BIN_DIR})
  if(WIN32)
    list(APPEND cmd --wine ${KIT_WINE_RUN})
  endif()
  add_test(NAME ${name} COMMAND ${cmd} ${ARG_UNPARSED_ARGUMENTS})
  kit_test_properties(${name} LABELS ${ARG_LABELS})
endfunction()

# kit_project_version_definitions(<target>): the project's version for a test
# to hold things to: KIT_PROJECT_VERSION_MAJOR, _MINOR and _PATCH,
# KIT_PROJECT_VERSION ("1.1.0") and KIT_PROJECT_VERSION_TEXT ("1.1", as the
# version blocks write it). Read by name: a project() of a subproject would
# replace PROJECT_VERSION.
function(kit_project_version_definitions target)
  set(prefix ${CMAKE_PROJECT_NAME}_VERSION)
  target_compile_definitions(${target} PRIVATE
    KIT_PROJECT_VERSION_MAJOR=${${prefix}_MAJOR}
    KIT_PROJECT_VERSION_MINOR=${${prefix}_MINOR}
    KIT_PROJECT_VERSION_PATCH=${${prefix}_PATCH}
    KIT_PROJECT_VERSION="${${prefix}}"
    KIT_PROJECT_VERSION_TEXT="${${prefix}_MAJOR}.${${prefix}_MINOR}")
endfunction()
