# The dist folder: the kit's deliverables in one folder (what a lab copies to
# its PC), the stand-in drivers apart (for trying the kit without hardware).
set(KIT_DIST_DIR ${CMAKE_BINARY_DIR}/dist)

set(kit_deliverables voltburst grabtest wavegrab pointread)
set(kit_standins nicaiu d2kdask)

add_custom_target(dist ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KIT_DIST_DIR}/kit ${KIT_DIST_DIR}/standins
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/cmake/dist/README.txt ${KIT_DIST_DIR}/
  COMMENT "Filling ${KIT_DIST_DIR}")
foreach(group deliverables standins)
  set(folder kit)
  if(group STREQUAL standins)
    set(folder standins)
  endif()
  foreach(t ${kit_${group}})
    if(TARGET ${t})
      add_dependencies(dist ${t})
      add_custom_command(TARGET dist POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${t}> ${KIT_DIST_DIR}/${folder}/)
    endif()
  endforeach()
endforeach()
