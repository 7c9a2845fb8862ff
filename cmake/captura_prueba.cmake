# Runs the screenshot script on a small window in a virtual X server of its
# own, as ./run.sh does (the test's shared server has other tests' windows):
# the PNG must hold that window, not the whole virtual screen.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
string(RANDOM LENGTH 3 ALPHABET 0123456789 numero)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QUORVEL_ESPERA_CAPTURA=1
                        xvfb-run -a -n 6${numero} -s "-screen 0 1600x1000x24 -nolisten tcp"
                        ${SCRIPT} ${DIR}/ventana.png xmessage -geometry 320x140+40+50 Quorvel
                RESULT_VARIABLE rc OUTPUT_VARIABLE salida ERROR_VARIABLE errores)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot failed (${rc}):\n${salida}\n${errores}")
endif()
string(STRIP "${salida}" salida)
if(NOT salida STREQUAL "${DIR}/ventana.png")
  message(FATAL_ERROR "the script printed '${salida}', not the PNG's path")
endif()
execute_process(COMMAND identify -format "%w %h" ${DIR}/ventana.png OUTPUT_VARIABLE medidas RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "no PNG was written")
endif()
separate_arguments(medidas)
list(GET medidas 0 ancho)
list(GET medidas 1 alto)
if(ancho GREATER 400 OR alto GREATER 220 OR ancho LESS 100)
  message(FATAL_ERROR "the PNG is ${ancho}x${alto}: not the program's window")
endif()
