# Warnings are errors on both toolchains; the kit keeps them at zero.
add_compile_options(-Wall -Wextra -Werror)

if(WIN32)
  # x87 intermediates would make the win32 build's arithmetic differ from the
  # native one; SSE2 keeps doubles bit-identical on both.
  add_compile_options(-msse2 -mfpmath=sse)
  # Lab PCs get nothing but the system's DLLs, the kit's and the vendor's.
  add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
endif()
# No fused multiply-add: the simulated waveform must be reproducible bit for bit.
add_compile_options(-ffp-contract=off)

if(KIT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
