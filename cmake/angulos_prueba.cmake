# Builds a small tree with pi written outside its header in three ways; the
# check must report each and fail, and leave tests and the header alone.
include(${CMAKE_CURRENT_LIST_DIR}/comprobacion_prueba.cmake)
file(REMOVE_RECURSE ${DIR})
file(WRITE ${DIR}/roadlib/angulos.h "constexpr double PI_EXACTO = 3.141592653589793;\n")
file(WRITE ${DIR}/cad/arco.cpp "// pi is 3.14159265358979\nconstexpr double PI = 3.14159265358979;\n")
file(WRITE ${DIR}/editors/rasante.cpp "double f(double g) { return g * 0.01570796327; }\n")
file(WRITE ${DIR}/canvas/vista.cpp "#include <cmath>\ndouble g() { return M_PI / 4; }\n")
file(WRITE ${DIR}/cad/tests/arco_test.cpp "double pi = M_PI; double q = 3.141592654;\n")
file(WRITE ${DIR}/cad/bien.cpp "double tolerancia = 0.001, radio = 9000000000.0, kv = 1234.5678;\n")
ejecuta_comprobacion(salida)
espera_en_informe("${salida}" "cad/arco.cpp:2: angle constant 3.14159265358979"
                  "editors/rasante.cpp:1: angle constant 0.01570796327" "canvas/vista.cpp:2: takes pi")
ausente_del_informe("${salida}" "roadlib/angulos.h:" "arco_test.cpp" "bien.cpp" "cad/arco.cpp:1")
