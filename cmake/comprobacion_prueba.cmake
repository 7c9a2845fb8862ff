# Shared steps of the tests of the tree checks (SCRIPT run by PYTHON on the
# tree DIR, made to break the check's rule).

# Runs the check, which must fail; its report goes to `salida`.
function(ejecuta_comprobacion salida)
  execute_process(COMMAND ${PYTHON} ${SCRIPT} ${DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE texto)
  if(rc EQUAL 0)
    message(FATAL_ERROR "the check passed a tree that breaks its rule:\n${texto}")
  endif()
  set(${salida} "${texto}" PARENT_SCOPE)
endfunction()

# Every further argument must be in the report.
function(espera_en_informe informe)
  foreach(esperado ${ARGN})
    string(FIND "${informe}" "${esperado}" pos)
    if(pos EQUAL -1)
      message(FATAL_ERROR "missing report '${esperado}' in:\n${informe}")
    endif()
  endforeach()
endfunction()

# No further argument may be in the report.
function(ausente_del_informe informe)
  foreach(callado ${ARGN})
    string(FIND "${informe}" "${callado}" pos)
    if(NOT pos EQUAL -1)
      message(FATAL_ERROR "'${callado}' was reported:\n${informe}")
    endif()
  endforeach()
endfunction()
