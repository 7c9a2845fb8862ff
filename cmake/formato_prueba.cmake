# Builds a small tree with a one-line if body and a two-space indent; the
# check must report both and fail, and pass the formatted file and the build
# folders by. Then --corrige formats the tree, which the check passes.
include(${CMAKE_CURRENT_LIST_DIR}/comprobacion_prueba.cmake)
file(REMOVE_RECURSE ${DIR})
file(WRITE ${DIR}/cad/bien.cpp "int f(int x) {\n    if (x > 0)\n        return x;\n    return -x;\n}\n")
file(WRITE ${DIR}/host/mal.cpp "int f(int x) {\n    if (x > 0) return x;\n    return -x;\n}\n")
file(WRITE ${DIR}/editors/sangria.h "struct A {\n  int x;\n};\n")
file(WRITE ${DIR}/build-clang/generado.cpp "int  g ;\n")
ejecuta_comprobacion(salida)
espera_en_informe("${salida}" "host/mal.cpp:2:" "editors/sangria.h:")
ausente_del_informe("${salida}" "bien.cpp" "generado.cpp")
execute_process(COMMAND ${PYTHON} ${SCRIPT} --corrige ${DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE texto)
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${DIR} RESULT_VARIABLE rc2 OUTPUT_VARIABLE texto2)
file(READ ${DIR}/host/mal.cpp corregido)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT corregido STREQUAL "int f(int x) {\n    if (x > 0)\n        return x;\n    return -x;\n}\n")
  message(FATAL_ERROR "--corrige did not format the tree:\n${texto}\n${texto2}\n${corregido}")
endif()
