# How the kit reaches the libraries it links at load time: the two driver
# libraries and Wavegrab.
#
# On Windows the kit links against import libraries made from our own
# module-definition files, so its binaries load the vendor's DLL unchanged.
# Natively it links the stand-in, or the library named in KIT_NIDAQMX_LIBRARY /
# KIT_D2KDASK_LIBRARY.

set(KIT_DRIVERS_DIR ${PROJECT_SOURCE_DIR}/drivers)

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
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${def})
  set(out ${PROJECT_BINARY_DIR}/module_definitions/${relative})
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

if(WIN32)
  find_program(KIT_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
  # The machine the import libraries are for: x86 or x64.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(KIT_LLVM_DLLTOOL_MACHINE i386:x86-64)
  else()
    set(KIT_LLVM_DLLTOOL_MACHINE i386)
  endif()
  # Apart from lib/, where the linker puts the import libraries of the DLLs it
  # links, whose names these would take.
  set(KIT_IMPORT_LIBRARY_DIR ${PROJECT_BINARY_DIR}/import_libraries)
  file(MAKE_DIRECTORY ${KIT_IMPORT_LIBRARY_DIR})
endif()

# kit_import_library(<library> <def file> <dll> [NATIVE <file>] [SDK]):
# <library>_import, what a target links to import <library> at load time.
# On Windows an import library made with dlltool from the kit's own .def file
# (--kill-at maps a caller's stdcall reference onto the undecorated export),
# lib<dll name>.dll.a, and <library> built first, so that it lands beside;
# natively <library> itself, or the file NATIVE names (a vendor's driver).
# SDK: the import library is also the SDK's, with a Visual C++ one beside it
# (llvm-dlltool -k binds a caller's _VoltBurst@20 to VoltBurst on x86), both
# built with the kit and installed.
function(kit_import_library library def dll)
  cmake_parse_arguments(ARG "SDK" "NATIVE" "" ${ARGN})
  add_library(${library}_import INTERFACE)
  if(NOT WIN32)
    if(ARG_NATIVE)
      target_link_libraries(${library}_import INTERFACE ${ARG_NATIVE})
    else()
      target_link_libraries(${library}_import INTERFACE ${library})
    endif()
    return()
  endif()

  kit_module_definition(${def} def)
  get_filename_component(name ${dll} NAME_WE)
  set(mingw ${KIT_IMPORT_LIBRARY_DIR}/lib${name}.dll.a)
  set(outputs ${mingw})
  set(msvc_command "")
  set(all "")
  if(ARG_SDK)
    list(APPEND outputs ${KIT_IMPORT_LIBRARY_DIR}/${name}.lib)
    set(msvc_command COMMAND ${KIT_LLVM_DLLTOOL} -m ${KIT_LLVM_DLLTOOL_MACHINE} -k -d ${def}
                     -D ${dll} -l ${name}.lib)
    set(all ALL)
    install(FILES ${outputs} DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    # dlltool names its internal symbols after the output path: a bare file
    # name keeps the build folder out of the package.
    COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --dllname ${dll} --kill-at
            --output-lib lib${name}.dll.a
    ${msvc_command}
    WORKING_DIRECTORY ${KIT_IMPORT_LIBRARY_DIR}
    DEPENDS ${def}
    COMMENT "Import library for ${dll}")
  add_custom_target(${library}_import_library ${all} DEPENDS ${outputs})
  add_dependencies(${library}_import ${library}_import_library ${library})
  target_link_libraries(${library}_import INTERFACE ${mingw})
endfunction()

# The stand-ins are built in every configuration, so tests and the demo have
# a device; linking against them is what the options above replace.
kit_import_library(nicaiu ${KIT_DRIVERS_DIR}/nicaiu.def nicaiu.dll NATIVE "${KIT_NIDAQMX_LIBRARY}")
kit_import_library(d2kdask ${KIT_DRIVERS_DIR}/d2kdask.def ${KIT_D2KDASK_RUNTIME_NAME}
                   NATIVE "${KIT_D2KDASK_LIBRARY}")
