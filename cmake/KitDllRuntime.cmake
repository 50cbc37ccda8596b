# Every DLL built on Windows links the kit's entry point and its copy of
# libgcc_eh (dll_runtime/), unless it has no C run-time (the target property
# KIT_NO_C_RUNTIME, for a fixture with an entry point of its own).
if(WIN32)
  # An unload must leave nothing behind; the static C++ run-time keeps per load what only they release.
  set(kit_dll "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>")
  set(kit_no_c_runtime "$<BOOL:$<TARGET_PROPERTY:KIT_NO_C_RUNTIME>>")
  link_libraries("$<$<AND:${kit_dll},$<NOT:${kit_no_c_runtime}>>:kit_dll_entry>")
  unset(kit_dll)
  unset(kit_no_c_runtime)
endif()
