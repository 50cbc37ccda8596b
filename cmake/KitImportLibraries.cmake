# The SDK's import libraries, made from the kit's own .def files so that they
# name the undecorated exports: Visual C++ format (llvm-dlltool -k binds a
# caller's _VoltBurst@20 to VoltBurst on x86) and MinGW format (dlltool --kill-at).
find_program(KIT_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
set(KIT_SDK_LIB_DIR ${CMAKE_BINARY_DIR}/sdk_lib)
file(MAKE_DIRECTORY ${KIT_SDK_LIB_DIR})

# The machine the import libraries are for: x86 or x64.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(KIT_LLVM_DLLTOOL_MACHINE i386:x86-64)
else()
  set(KIT_LLVM_DLLTOOL_MACHINE i386)
endif()

# kit_sdk_import_libraries(<def file> <name>): <name>.lib and lib<name>.dll.a
# for <name>.dll, built with the kit and installed into lib/.
function(kit_sdk_import_libraries def name)
  set(msvc ${KIT_SDK_LIB_DIR}/${name}.lib)
  set(mingw ${KIT_SDK_LIB_DIR}/lib${name}.dll.a)
  kit_module_definition(${def} def)
  add_custom_command(
    OUTPUT ${msvc} ${mingw}
    COMMAND ${KIT_LLVM_DLLTOOL} -m ${KIT_LLVM_DLLTOOL_MACHINE} -k -d ${def} -l ${name}.lib
    # dlltool names its internal symbols after the output path: a bare file
    # name keeps the build folder out of the package.
    COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${def} --output-lib lib${name}.dll.a
    WORKING_DIRECTORY ${KIT_SDK_LIB_DIR}
    DEPENDS ${def}
    COMMENT "Import libraries for ${name}.dll")
  add_custom_target(${name}_sdk_import_libraries ALL DEPENDS ${msvc} ${mingw})
  install(FILES ${msvc} ${mingw} DESTINATION lib)
endfunction()
