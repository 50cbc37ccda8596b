# Test support: GoogleTest built from its sources with the toolchain at hand
# (so the cross build gets a Windows GoogleTest), and the helpers that
# register tests natively or under wine.

# Debian's googletest package keeps the sources in /usr/src/googletest.
find_path(KIT_GOOGLETEST_SOURCE NAMES googletest/include/gtest/gtest.h
          PATHS /usr/src/googletest /usr/local/src/googletest NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH
          DOC "GoogleTest's source folder, the one that holds googletest/ and googlemock/")
if(NOT EXISTS "${KIT_GOOGLETEST_SOURCE}/googletest/include/gtest/gtest.h")
  message(FATAL_ERROR "GoogleTest's sources not found (KIT_GOOGLETEST_SOURCE is "
                      "\"${KIT_GOOGLETEST_SOURCE}\"): install Debian's googletest "
                      "(tools/install-deps), or set KIT_GOOGLETEST_SOURCE to the folder that "
                      "holds googletest/ and googlemock/, or configure with -DKIT_BUILD_TESTS=OFF")
endif()
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KIT_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(WIN32)
  # The win32 thread model lacks std::mutex: GoogleTest gets its Notification
  # from its custom-port hook (tests/support/gtest_win32).
  target_include_directories(gtest BEFORE PUBLIC ${PROJECT_SOURCE_DIR}/tests/support/gtest_win32)
endif()

include(GoogleTest)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KIT_BIN_DIR ${PROJECT_BINARY_DIR}/bin)
if(WIN32)
  # The bits of the build's processes, for the tests whose cases depend on
  # them (sizes at the limits of an address space, the x86 conventions).
  math(EXPR KIT_WINDOWS_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
  # A 32-bit process's address space is its memory limit; a 64-bit one's
  # would be the machine's memory, gigabytes of it for the limit cases.
  # Wine64 runs each of them in an address space of 3 GiB, of which wine
  # keeps about 1.7 GiB for itself: a program may have an array of about
  # 1.6 GiB, no more than a 32-bit process's 2 GiB would give it.
  set(KIT_WINE_ADDRESS_SPACE "")
  set(KIT_WINE_ADDRESS_LIMIT "")
  # Wine's 64-bit loader (Debian keeps it out of the PATH). A 64-bit build's
  # runner starts it itself: started through `wine`, the 32-bit loader hands
  # a 64-bit program on by a Windows path, which cannot pass MAX_PATH.
  find_program(KIT_WINE64_LOADER wine64 PATHS /usr/lib/wine)
  set(KIT_WINE_LOADER wine)
  if(KIT_WINDOWS_BITS EQUAL 64)
    if(NOT KIT_WINE64_LOADER)
      message(FATAL_ERROR "wine64 not found: tools/install-deps installs it")
    endif()
    set(KIT_WINE_LOADER ${KIT_WINE64_LOADER})
    set(KIT_WINE_ADDRESS_SPACE 3221225472)
    math(EXPR kibibytes "${KIT_WINE_ADDRESS_SPACE} / 1024")
    set(KIT_WINE_ADDRESS_LIMIT "ulimit -v ${kibibytes}")
  endif()

  # The tree's wine runner: its binaries in a prefix of their architecture
  # (KIT_WINEARCH, from the toolchain file).
  set(KIT_WINE_RUN ${PROJECT_BINARY_DIR}/wine-run.sh)
  set(KIT_BUILD_TREE ${PROJECT_BINARY_DIR})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.sh.in ${KIT_WINE_RUN} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)

  # One wine prefix per build tree, created once before the first test. The
  # tests' environment also says what the build's processes are.
  set(KIT_TEST_ENVIRONMENT "KIT_WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix"
                           "KIT_WINDOWS_BITS=${KIT_WINDOWS_BITS}"
                           "KIT_WINE_ADDRESS_SPACE=${KIT_WINE_ADDRESS_SPACE}")
  add_test(NAME wineprefix_init COMMAND ${KIT_WINE_RUN} wineboot --init)
  set_tests_properties(wineprefix_init PROPERTIES FIXTURES_SETUP wineprefix
                       ENVIRONMENT "${KIT_TEST_ENVIRONMENT}" LABELS wine)
  # The UTF-8 locales tests run wine in (fixture locales, LOCPATH=${KIT_LOCALE_DIR}):
  # wine takes its code pages from the locale, zh_CN 936 and en_US 1252.
  set(KIT_LOCALE_DIR ${PROJECT_BINARY_DIR}/locale)
  add_test(NAME locales_init
           COMMAND ${PROJECT_SOURCE_DIR}/tools/utf8-locales ${KIT_LOCALE_DIR} zh_CN en_US)
  set_tests_properties(locales_init PROPERTIES FIXTURES_SETUP locales LABELS wine)
else()
  set(KIT_TEST_ENVIRONMENT "")
endif()

# The folders the suite's Python scripts import from: its support modules,
# the transcript runner, and the folders whose tables and helpers the tests
# of other folders share. Python puts a script's own folder first itself.
# Every test, and every run of a test script while configuring, gets them
# on PYTHONPATH from here, so no script edits sys.path.
set(KIT_PYTHON_TEST_FOLDERS support transcripts voltburst grabtest pointread sdk console sweep)
set(KIT_PYTHON_PATH_MODIFICATIONS "")
foreach(folder ${KIT_PYTHON_TEST_FOLDERS})
  list(APPEND KIT_PYTHON_PATH_MODIFICATIONS
       "PYTHONPATH=path_list_prepend:${PROJECT_SOURCE_DIR}/tests/${folder}")
endforeach()
# The same path for a command run while configuring: `cmake -E env` before it.
set(KIT_PYTHON_PATH_ENV ${CMAKE_COMMAND} -E env)
foreach(modification ${KIT_PYTHON_PATH_MODIFICATIONS})
  list(APPEND KIT_PYTHON_PATH_ENV --modify ${modification})
endforeach()

# Every test carries labels that say what kind of test it is, so a test
# preset (or ctest -L) runs one group; tests/README.md lists them. Tests run
# under wine also get the label wine.
# kit_test_labels(<test>... LABELS <label>...): adds the labels to the tests,
# and the suite's Python path (every test is labelled, so every one has it).
function(kit_test_labels)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    message(FATAL_ERROR "kit_test_labels(${ARG_UNPARSED_ARGUMENTS}): no LABELS")
  endif()
  set_property(TEST ${ARG_UNPARSED_ARGUMENTS} APPEND PROPERTY LABELS ${ARG_LABELS})
  set_property(TEST ${ARG_UNPARSED_ARGUMENTS} APPEND PROPERTY ENVIRONMENT_MODIFICATION
               ${KIT_PYTHON_PATH_MODIFICATIONS})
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
# KIT_PROJECT_VERSION ("major.minor.patch") and KIT_PROJECT_VERSION_TEXT
# ("major.minor", as the version blocks write it).
function(kit_project_version_definitions target)
  target_compile_definitions(${target} PRIVATE
    KIT_PROJECT_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    KIT_PROJECT_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    KIT_PROJECT_VERSION_PATCH=${PROJECT_VERSION_PATCH}
    KIT_PROJECT_VERSION="${PROJECT_VERSION}"
    KIT_PROJECT_VERSION_TEXT="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endfunction()
