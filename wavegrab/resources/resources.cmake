# wavegrab_add_resources(<target>): gives a Windows DLL Wavegrab's resources:
# its type library (generated at build time), the run-time's marker and its
# version block (kit_version_resource). Other platforms have no such
# resources; there it does nothing.
# (CMake's Windows platform setup enables the RC language, with windres.)

function(wavegrab_add_resources target)
  if(NOT WIN32)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(generator ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_typelib.py)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wavegrab.rc)
  # One folder per target, so that two targets never share a generated file.
  set(tlb_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_typelib)
  set(tlb ${tlb_dir}/Wavegrab.tlb)
  add_custom_command(
    OUTPUT ${tlb}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tlb_dir}
    COMMAND ${Python3_EXECUTABLE} ${generator} ${tlb}
    DEPENDS ${generator}
    COMMENT "Type library for ${target}")
  target_sources(${target} PRIVATE ${script} ${tlb})
  # The script names the type library by file name: the resource compiler
  # finds it on the include path, and recompiles when it changes.
  target_include_directories(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${tlb_dir}>)
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${tlb})
  # Its version block stays 1.0.0.0, "1.0", as the library it stands for had
  # it, whatever the kit's version.
  kit_version_resource(${target} DESCRIPTION "Wavegrab voltage acquisition library" VERSION 1.0.0)
endfunction()
