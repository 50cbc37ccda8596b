# The dist folder of the Windows build: the kit's deliverables in one folder
# (what a lab copies to its PC), the stand-in drivers apart (for trying the
# kit without hardware).
if(NOT WIN32)
  return()
endif()
set(KIT_DIST_DIR ${CMAKE_BINARY_DIR}/dist)

add_custom_target(dist ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KIT_DIST_DIR}/kit ${KIT_DIST_DIR}/standins
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/cmake/dist/README.txt ${KIT_DIST_DIR}/
  COMMENT "Filling ${KIT_DIST_DIR}")

function(kit_dist folder)
  foreach(t ${ARGN})
    add_dependencies(dist ${t})
    add_custom_command(TARGET dist POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${t}> ${KIT_DIST_DIR}/${folder}/)
  endforeach()
endfunction()

kit_dist(kit voltburst grabtest wavegrab pointread)
kit_dist(standins nicaiu d2kdask)
