# kit_version_resource(<target> DESCRIPTION <text> [PRODUCT <text>] [COMMENTS <text>]):
# gives a Windows binary its version block, numbered from the project's
# version, and a program its manifest. Other platforms have no such resources;
# there it does nothing. PRODUCT defaults to the kit's name; COMMENTS is left
# out when not given.

set(KIT_VERSION_RESOURCE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/version_resource.rc.in)
set(KIT_PROGRAM_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/program.manifest.in)

function(kit_version_resource target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DESCRIPTION;PRODUCT;COMMENTS" "" ${ARGN})
  if(NOT ARG_DESCRIPTION)
    message(FATAL_ERROR "kit_version_resource(${target}): DESCRIPTION is required")
  endif()
  if(NOT ARG_PRODUCT)
    set(ARG_PRODUCT ${CMAKE_PROJECT_NAME})
  endif()

  # The project's version, read by name: a project() of a subproject would
  # replace PROJECT_VERSION.
  set(prefix ${CMAKE_PROJECT_NAME}_VERSION)
  set(version_parts "")
  foreach(part MAJOR MINOR PATCH TWEAK)
    if("${${prefix}_${part}}" STREQUAL "")
      list(APPEND version_parts 0)
    else()
      list(APPEND version_parts ${${prefix}_${part}})
    endif()
  endforeach()
  list(JOIN version_parts ", " KIT_RC_VERSION_NUMBERS)
  list(JOIN version_parts "." KIT_MANIFEST_VERSION)
  set(KIT_RC_VERSION_TEXT "${${prefix}_MAJOR}.${${prefix}_MINOR}")
  set(KIT_RC_COMPANY ${CMAKE_PROJECT_NAME})
  set(KIT_RC_DESCRIPTION ${ARG_DESCRIPTION})
  set(KIT_RC_PRODUCT ${ARG_PRODUCT})
  set(KIT_RC_COMMENTS "")
  if(ARG_COMMENTS)
    set(KIT_RC_COMMENTS "VALUE \"Comments\", \"${ARG_COMMENTS}\"")
  endif()

  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_version)
  set(script ${dir}/version.rc)
  get_target_property(type ${target} TYPE)
  set(KIT_RC_MANIFEST "")
  if(type STREQUAL "EXECUTABLE")
    set(KIT_RC_FILE_TYPE VFT_APP)
    set(KIT_MANIFEST_NAME "${CMAKE_PROJECT_NAME}.$<TARGET_FILE_BASE_NAME:${target}>")
    set(KIT_MANIFEST_DESCRIPTION ${ARG_DESCRIPTION})
    # The machine the program is built for, as Windows names it in a manifest.
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      set(KIT_MANIFEST_ARCHITECTURE amd64)
    else()
      set(KIT_MANIFEST_ARCHITECTURE x86)
    endif()
    file(READ ${KIT_PROGRAM_MANIFEST_TEMPLATE} manifest)
    string(CONFIGURE "${manifest}" manifest @ONLY)
    file(GENERATE OUTPUT ${dir}/program.manifest CONTENT "${manifest}")
    # Named by file name; the resource compiler finds it on the include path.
    set(KIT_RC_MANIFEST "CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"program.manifest\"")
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${dir}/program.manifest)
  else()
    set(KIT_RC_FILE_TYPE VFT_DLL)
  endif()

  file(READ ${KIT_VERSION_RESOURCE_TEMPLATE} content)
  string(CONFIGURE "${content}" content @ONLY)
  file(GENERATE OUTPUT ${script} CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${KIT_VERSION_RESOURCE_TEMPLATE} ${KIT_PROGRAM_MANIFEST_TEMPLATE})
  target_sources(${target} PRIVATE ${script})
  target_include_directories(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${dir}>)
endfunction()
