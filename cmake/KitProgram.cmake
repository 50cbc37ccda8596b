# kit_add_program(<target> [WINDOWS_NAME <name>] DESCRIPTION <text> SOURCES <file>...):
# one of the kit's programs. Its imports are bound at load, so a library that
# lacks a function refuses it before any text; on Windows it gets its file
# name (VoltBurst.exe) and its version block and manifest.
function(kit_add_program target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "WINDOWS_NAME;DESCRIPTION" "SOURCES")
  add_executable(${target} ${ARG_SOURCES})
  if(WIN32 AND ARG_WINDOWS_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_WINDOWS_NAME})
  endif()
  kit_bind_imports_at_load(${target})
  kit_version_resource(${target} DESCRIPTION "${ARG_DESCRIPTION}")
endfunction()
