# cmake -DLIBRARY=<file> -DNM=<nm> -P native_exports.cmake
# Fails unless the library defines exactly VoltBurst and LVDLLStatus among its
# dynamic symbols.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${dump}")
set(names "")
foreach(line ${lines})
  if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] (.+)$")
    list(APPEND names ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT names)
if(NOT names STREQUAL "LVDLLStatus;VoltBurst")
  message(FATAL_ERROR "${LIBRARY} defines ${names}, expected LVDLLStatus;VoltBurst")
endif()
message(STATUS "${LIBRARY}: exports LVDLLStatus and VoltBurst alone")
