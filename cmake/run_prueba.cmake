# ./run.sh with a program that does not exist answers an error, names the
# programs that do, and exits non-zero before building anything.
execute_process(COMMAND ${RUN} nada RESULT_VARIABLE rc OUTPUT_VARIABLE salida ERROR_VARIABLE errores)
if(rc EQUAL 0)
  message(FATAL_ERROR "./run.sh nada succeeded:\n${salida}${errores}")
endif()
foreach(esperado "No existe el programa 'nada'" "ortivan" "lumbrex" "carvolt" "sectiva")
  string(FIND "${errores}" "${esperado}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "missing '${esperado}' in:\n${errores}")
  endif()
endforeach()
