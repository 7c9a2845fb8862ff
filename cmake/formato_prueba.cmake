# Builds a small tree with a one-line if body and a two-space indent; the
# check must report both and fail, and pass the formatted file and the build
# folders by.
include(${CMAKE_CURRENT_LIST_DIR}/comprobacion_prueba.cmake)
file(REMOVE_RECURSE ${DIR})
file(WRITE ${DIR}/cad/bien.cpp "int f(int x) {\n    if (x > 0)\n        return x;\n    return -x;\n}\n")
file(WRITE ${DIR}/host/mal.cpp "int f(int x) {\n    if (x > 0) return x;\n    return -x;\n}\n")
file(WRITE ${DIR}/editors/sangria.h "struct A {\n  int x;\n};\n")
file(WRITE ${DIR}/build-clang/generado.cpp "int  g ;\n")
ejecuta_comprobacion(salida)
espera_en_informe("${salida}" "host/mal.cpp:2:" "editors/sangria.h:")
ausente_del_informe("${salida}" "bien.cpp" "generado.cpp")
