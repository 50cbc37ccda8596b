# Warnings are errors on both toolchains; the kit keeps them at zero.
add_compile_options(-Wall -Wextra -Werror)

if(WIN32)
  # x87 intermediates would make the win32 build's arithmetic differ from the
  # native one; SSE2 keeps doubles bit-identical on both.
  add_compile_options(-msse2 -mfpmath=sse)
  # Lab PCs get nothing but the system's DLLs, the kit's and the vendor's.
  add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
  # Reproducible: one commit gives the same bytes in any folder, at any time,
  # so a lab can compare its copy with a published build. No link time in the
  # headers, and the source and build folders written as relative paths
  # wherever a file name is compiled in.
  add_link_options(-Wl,--no-insert-timestamp)
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
endif()
# No fused multiply-add: the simulated waveform must be reproducible bit for bit.
add_compile_options(-ffp-contract=off)

if(KIT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
