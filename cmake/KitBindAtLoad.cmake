# kit_bind_imports_at_load(<target>...): natively the loader binds every
# import of the target when it loads it, as Windows does, so a library that
# lacks one of the functions refuses the program (or the library) before any
# of its code runs, instead of a "symbol lookup error" at the first call.
function(kit_bind_imports_at_load)
  if(NOT WIN32)
    foreach(target ${ARGN})
      target_link_options(${target} PRIVATE LINKER:-z,now)
    endforeach()
  endif()
endfunction()
