# How the kit reaches the two driver libraries.
#
# On Windows the kit links against import libraries made from our own
# module-definition files, so its binaries load the vendor's DLL unchanged.
# Natively it links the stand-in, or the library named in KIT_NIDAQMX_LIBRARY /
# KIT_D2KDASK_LIBRARY.

set(KIT_DRIVERS_DIR ${CMAKE_SOURCE_DIR}/drivers)

if(WIN32)
  # NI's 64-bit library has the 32-bit one's name; ADLINK's is a setting.
  set(KIT_NIDAQMX_RUNTIME_NAME "nicaiu.dll")
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(KIT_D2KDASK_RUNTIME_NAME ${KIT_D2KDASK_WIN64_DLL})
  else()
    set(KIT_D2KDASK_RUNTIME_NAME "D2K-DASK.dll")
  endif()
elseif(KIT_NIDAQMX_LIBRARY)
  get_filename_component(KIT_NIDAQMX_RUNTIME_NAME ${KIT_NIDAQMX_LIBRARY} NAME)
else()
  set(KIT_NIDAQMX_RUNTIME_NAME "libnicaiu.so")
endif()
if(NOT WIN32)
  if(KIT_D2KDASK_LIBRARY)
    get_filename_component(KIT_D2KDASK_RUNTIME_NAME ${KIT_D2KDASK_LIBRARY} NAME)
  else()
    set(KIT_D2KDASK_RUNTIME_NAME "libD2K-DASK.so")
  endif()
endif()

# kit_module_definition(<def file> <variable>): the module-definition file
# for the target's architecture. The kit's .def files name the stdcall
# functions as 32-bit Windows decorates them (VoltBurst@20); x64 decorates no
# name, so there the variable names a copy without the argument bytes, the
# ordinals kept.
function(kit_module_definition def variable)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(${variable} ${def} PARENT_SCOPE)
    return()
  endif()
  file(READ ${def} content)
  string(REGEX REPLACE "([A-Za-z0-9_])@[0-9]+" "\\1" content "${content}")
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${def})
  set(out ${CMAKE_BINARY_DIR}/module_definitions/${relative})
  # Rewritten only when it changes, so that nothing is linked again for nothing.
  file(WRITE ${out}.new "${content}")
  configure_file(${out}.new ${out} COPYONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
  set(${variable} ${out} PARENT_SCOPE)
endfunction()

# kit_exports_from_def(<target> <def file>): the DLL exports what the file
# lists, under undecorated names (the linker's kill-at handling) and at its
# ordinals.
function(kit_exports_from_def target def)
  kit_module_definition(${def} def)
  target_sources(${target} PRIVATE ${def})
  target_link_options(${target} PRIVATE -Wl,--kill-at)
endfunction()

# kit_import_library(<name> <def file> <dll>): an import library generated with
# dlltool; --kill-at maps the stdcall symbols onto the undecorated names.
function(kit_import_library name def dll)
  set(out ${CMAKE_BINARY_DIR}/lib/lib${name}.a)
  kit_module_definition(${def} def)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --dllname ${dll} --kill-at --output-lib ${out}
    DEPENDS ${def}
    COMMENT "Import library for ${dll}")
  add_custom_target(${name}_implib DEPENDS ${out})
  add_library(${name} INTERFACE)
  add_dependencies(${name} ${name}_implib)
  target_link_libraries(${name} INTERFACE ${out})
endfunction()

if(WIN32)
  kit_import_library(nicaiu_import ${KIT_DRIVERS_DIR}/nicaiu.def nicaiu.dll)
  kit_import_library(d2kdask_import ${KIT_DRIVERS_DIR}/d2kdask.def ${KIT_D2KDASK_RUNTIME_NAME})
endif()

# The stand-ins are built in every configuration, so tests and the demo have
# a device; linking against them is what the options above replace.
function(kit_link_nidaqmx target)
  target_link_libraries(${target} PRIVATE kit_drivers)
  if(WIN32)
    target_link_libraries(${target} PRIVATE nicaiu_import)
    add_dependencies(${target} nicaiu)
  elseif(KIT_NIDAQMX_LIBRARY)
    target_link_libraries(${target} PRIVATE ${KIT_NIDAQMX_LIBRARY})
  else()
    target_link_libraries(${target} PRIVATE nicaiu)
  endif()
endfunction()

function(kit_link_d2kdask target)
  target_link_libraries(${target} PRIVATE kit_drivers)
  if(WIN32)
    target_link_libraries(${target} PRIVATE d2kdask_import)
    add_dependencies(${target} d2kdask)
  elseif(KIT_D2KDASK_LIBRARY)
    target_link_libraries(${target} PRIVATE ${KIT_D2KDASK_LIBRARY})
  else()
    target_link_libraries(${target} PRIVATE d2kdask)
  endif()
endfunction()
