# A test whose independent checker is missing: skipped on a developer's
# machine, failed in the continuous-integration run. Runs one test of
# PROGRAM (FILTER) with Python's module MODULE hidden behind one that cannot
# be imported.
file(REMOVE_RECURSE ${DIR})
file(WRITE ${DIR}/${MODULE}/__init__.py "raise ImportError('oculto por la prueba')\n")

function(ejecuta resultado salida)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CI --unset=QUORVEL_CI PYTHONPATH=${DIR} ${ARGN}
                          ${PROGRAM} --gtest_filter=${FILTER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE texto ERROR_VARIABLE errores)
  set(${resultado} ${rc} PARENT_SCOPE)
  set(${salida} "${texto}${errores}" PARENT_SCOPE)
endfunction()

ejecuta(rc salida)
if(NOT rc EQUAL 0 OR NOT salida MATCHES "SKIPPED")
  message(FATAL_ERROR "without CI the test should be skipped (exit ${rc}):\n${salida}")
endif()
foreach(variable QUORVEL_CI=1 CI=true)
  ejecuta(rc salida ${variable})
  if(rc EQUAL 0 OR NOT salida MATCHES "la integración continua lo exige")
    message(FATAL_ERROR "with ${variable} the test should fail (exit ${rc}):\n${salida}")
  endif()
endforeach()
