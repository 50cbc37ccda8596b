# cmake -P: stages the voltkit package with the kit's libraries in STAGE and
# builds its wheel into OUTDIR; the build's own output shows only when it
# fails. Fixed file times (SOURCE_DATE_EPOCH), so one build gives one wheel.
file(REMOVE_RECURSE ${STAGE})
# One wheel in OUTDIR: one of an earlier version, left by a build before the
# version changed, would make the install line (voltkit-*.whl) name two.
file(GLOB earlier_wheels ${OUTDIR}/voltkit-*.whl)
if(earlier_wheels)
  file(REMOVE ${earlier_wheels})
endif()
file(MAKE_DIRECTORY ${STAGE}/voltkit/standins)
file(GLOB sources ${SOURCE_DIR}/python/voltkit/*.py)
file(COPY ${SOURCE_DIR}/python/pyproject.toml ${SOURCE_DIR}/python/setup.py ${GENERATED}/setup.cfg
          ${SOURCE_DIR}/LICENSE
     DESTINATION ${STAGE})
file(COPY ${sources} ${GENERATED}/_version.py ${WAVEGRAB} ${POINTREAD}
     DESTINATION ${STAGE}/voltkit)
file(COPY ${NICAIU} ${D2KDASK} ${WAVEGRAB} ${POINTREAD} ${SOURCE_DIR}/standins/README.md
     DESTINATION ${STAGE}/voltkit/standins)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=315532800 PYTHONDONTWRITEBYTECODE=1
          ${BUILD} --wheel --no-isolation --outdir ${OUTDIR} ${STAGE}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "building the voltkit wheel failed (${result}):\n${output}")
endif()
