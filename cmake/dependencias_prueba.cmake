# Builds a small tree with one include against the layer order and one
# toolkit include in a toolkit-free folder; the check must report both and fail.
include(${CMAKE_CURRENT_LIST_DIR}/comprobacion_prueba.cmake)
file(REMOVE_RECURSE ${DIR})
file(WRITE ${DIR}/roadlib/eje.cpp "#include \"cad/figura.h\"\n")
file(WRITE ${DIR}/appbase/tabla.cpp "#include <wx/string.h>\n")
file(WRITE ${DIR}/cad/bien.cpp "#include \"roadlib/eje.h\"\n")
ejecuta_comprobacion(salida)
espera_en_informe("${salida}" "roadlib/eje.cpp:1: includes cad/figura.h" "appbase/tabla.cpp:1: toolkit")
ausente_del_informe("${salida}" "cad/bien.cpp")
