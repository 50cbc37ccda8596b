# Every DLL built on Windows links the kit's entry point and its copy of
# libgcc_eh (dll_runtime/), except one without the C run-time (the target
# property KIT_NO_C_RUNTIME).
if(WIN32)
  # An unload must leave nothing behind; the static C++ run-time keeps per load what only they release.
  link_libraries("$<$<AND:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>,$<NOT:$<BOOL:$<TARGET_PROPERTY:KIT_NO_C_RUNTIME>>>>:kit_dll_entry>")
endif()
