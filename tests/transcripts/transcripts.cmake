# kit_add_transcript_table(<prefix> <table script>): one CTest test per case
# of a transcript table, named <prefix>.<case>. The table itself lists its
# cases, so the native and the win32 build run the very same table.
function(kit_add_transcript_table prefix script)
  execute_process(
    COMMAND ${KIT_PYTHON_PATH_ENV} ${Python3_EXECUTABLE} ${script} --list
    OUTPUT_VARIABLE names
    ERROR_VARIABLE error
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${script} cannot list its cases: ${error}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${script} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/transcript.py)
  string(STRIP "${names}" names)
  string(REPLACE "\n" ";" names "${names}")
  # Cases with a memory limit enforce it differently under AddressSanitizer.
  set(sanitized "")
  if(KIT_SANITIZE)
    set(sanitized --sanitized)
  endif()
  foreach(name IN LISTS names)
    kit_add_python_test(${prefix}.${name} ${script} --case ${name} ${sanitized} LABELS transcript)
    # The runner bounds every wait itself; this only stops a runaway runner.
    set_tests_properties(${prefix}.${name} PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()
