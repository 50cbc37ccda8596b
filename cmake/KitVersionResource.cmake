# kit_version_resource(<target> DESCRIPTION <text> [PRODUCT <text>] [COMMENTS <text>]
#                      [VERSION <major.minor.patch>]):
# gives a Windows binary its version block, numbered from the project's
# version (or VERSION, for a binary whose block is fixed apart from the kit's),
# and a program its manifest. Other platforms have no such resources; there it
# does nothing. PRODUCT defaults to the kit's name; COMMENTS is left out when
# not given.

set(KIT_VERSION_RESOURCE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/version_resource.rc.in)
set(KIT_PROGRAM_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/program.manifest.in)

function(kit_version_resource target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DESCRIPTION;PRODUCT;COMMENTS;VERSION" "" ${ARGN})
  if(NOT ARG_DESCRIPTION)
    message(FATAL_ERROR "kit_version_resource(${target}): DESCRIPTION is required")
  endif()
  if(NOT ARG_PRODUCT)
    set(ARG_PRODUCT ${PROJECT_NAME})
  endif()

  if(ARG_VERSION)
    set(version ${ARG_VERSION})
  else()
    set(version ${PROJECT_VERSION})
  endif()
  string(REPLACE "." ";" version_parts ${version})
  list(LENGTH version_parts part_count)
  while(part_count LESS 4)
    list(APPEND version_parts 0)
    math(EXPR part_count "${part_count} + 1")
  endwhile()
  list(GET version_parts 0 major)
  list(GET version_parts 1 minor)
  list(JOIN version_parts ", " KIT_RC_VERSION_NUMBERS)
  list(JOIN version_parts "." KIT_MANIFEST_VERSION)
  set(KIT_RC_VERSION_TEXT "${major}.${minor}")
  set(KIT_RC_COMPANY ${PROJECT_NAME})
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
    set(KIT_MANIFEST_NAME "${PROJECT_NAME}.$<TARGET_FILE_BASE_NAME:${target}>")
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
