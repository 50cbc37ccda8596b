# Pointread.dll alone in a folder: loading it fails with the system's
# "module not found" (126). With its driver (DRIVER) beside it, it loads.
#   cmake -DWINE_RUN=... -DPROBE=... -DPOINTREAD=... -DDRIVER=... -DFOLDER=... -P load_without_driver.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(COPY ${PROBE} ${POINTREAD} DESTINATION ${FOLDER})
get_filename_component(probe_name ${PROBE} NAME)

function(run_probe expectation)
  execute_process(COMMAND ${WINE_RUN} ${FOLDER}/${probe_name} ${expectation}
                  WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE status OUTPUT_VARIABLE output)
  message(STATUS "${expectation}: ${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Pointread.dll with its driver ${expectation}: not as expected (${status})")
  endif()
endfunction()

run_probe(missing)
file(COPY ${DRIVER} DESTINATION ${FOLDER})
run_probe(present)
file(REMOVE_RECURSE ${FOLDER})
