# kit_build_options: what every target of the kit compiles and links with,
# and nothing outside it (GoogleTest, a project that has the kit as a
# subproject): warnings as errors, arithmetic that is the same bit for bit
# on both toolchains, the Windows binaries' run-time and reproducibility,
# the sanitizers, and the source root, from which the kit's own sources name
# every header of the kit ("shared/texts.h"; callers see include/ alone).
# kit_use_build_options(<folder>) links it into every target there.
add_library(kit_build_options INTERFACE)
# This file's folder's parent, also when tests/fuzz is configured on its own.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH kit_source_root)
target_include_directories(kit_build_options INTERFACE ${kit_source_root})

# Warnings are errors on both toolchains; the kit keeps them at zero.
target_compile_options(kit_build_options INTERFACE -Wall -Wextra -Werror)

if(WIN32)
  # x87 intermediates would make the win32 build's arithmetic differ from the
  # native one; SSE2 keeps doubles bit-identical on both.
  target_compile_options(kit_build_options INTERFACE -msse2 -mfpmath=sse)
  # Lab PCs get nothing but the system's DLLs, the kit's and the vendor's.
  target_link_options(kit_build_options INTERFACE -static -static-libgcc -static-libstdc++
                      $<$<CONFIG:Release>:-s>)
  # Reproducible: one commit gives the same bytes in any folder, at any time,
  # so a lab can compare its copy with a published build. No link time in the
  # headers, and the source and build folders written as relative paths
  # wherever a file name is compiled in.
  target_link_options(kit_build_options INTERFACE -Wl,--no-insert-timestamp)
  target_compile_options(kit_build_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                         -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()
# No fused multiply-add: the simulated waveform must be reproducible bit for bit.
target_compile_options(kit_build_options INTERFACE -ffp-contract=off)

if(KIT_SANITIZE)
  target_compile_options(kit_build_options INTERFACE -fsanitize=address,undefined
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(kit_build_options INTERFACE -fsanitize=address,undefined)
endif()

# kit_use_build_options(<folder>): every target that the folder and the
# folders below it build links kit_build_options, so none is left without
# it; folders outside the kit's source tree (GoogleTest's) are left alone.
function(kit_use_build_options folder)
  cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH kit_source_root)
  get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE kit_build_options)
    endif()
  endforeach()
  get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    cmake_path(IS_PREFIX kit_source_root ${subfolder} NORMALIZE inside)
    if(inside)
      kit_use_build_options(${subfolder})
    endif()
  endforeach()
endfunction()
