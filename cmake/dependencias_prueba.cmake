# Builds a small tree that breaks the layer order in every way the check
# knows, beside uses that keep it; the check must report each fault, and
# only those, and fail.
include(${CMAKE_CURRENT_LIST_DIR}/comprobacion_prueba.cmake)
file(REMOVE_RECURSE ${DIR})
# Includes above the layer: in quotes, in angle brackets, from a .inl file,
# and relative to the file.
file(WRITE ${DIR}/roadlib/eje.cpp "#include \"cad/figura.h\"\n")
file(WRITE ${DIR}/roadlib/angulos.h "#include <vector>\n#include <cad/capa.h>\n")
file(WRITE ${DIR}/roadlib/plantilla.inl "#include \"canvas/gl/vista.h\"\n")
file(WRITE ${DIR}/roadlib/relativa.cpp "#include \"../cad/figura.h\"\n")
# The toolkit where there is none: the kit's base, the canvas's GL part (GL
# itself is its own) and an editor's core, which also may not use its windows.
file(WRITE ${DIR}/appbase/tabla.cpp "#include <wx/string.h>\n")
file(WRITE ${DIR}/canvas/gl/figura_gl.cpp "#include <GL/gl.h>\n#include <wx/colour.h>\n#include \"cad/figura.h\"\n")
file(WRITE ${DIR}/editors/axis/nucleo/dibujo.cpp
  "#include <wx/config.h>\n#include \"editors/axis/ui/marco.h\"\n#include \"editors/axis/nucleo/dibujo.h\"\n#include \"models/rasante.h\"\n")
file(WRITE ${DIR}/editors/axis/ui/marco.cpp "#include <wx/frame.h>\n#include \"canvas/barras/toolbar_canvas.h\"\n")
# The canvas does not use its toolbars; the host keeps to its own row.
file(WRITE ${DIR}/canvas/canvas_gl.cpp "#include \"canvas/barras/toolbar_canvas.h\"\n#include \"canvas/gl/vista.h\"\n")
file(WRITE ${DIR}/host/sesion.cpp "#include \"canvas/canvas_gl.h\"\n#include \"roadlib/angulos.h\"\n")
# A top folder that no row of the table names.
file(WRITE ${DIR}/herramientas/util.cpp "int f() { return 0; }\n")
# Links against the order, by the library functions and by target_link_libraries.
file(WRITE ${DIR}/cad/CMakeLists.txt
  "quorvel_library(cad LIBS roadlib appkit)\n# target_link_libraries(cad PUBLIC canvas)\nquorvel_tests(cad_tests LIBS cad canvas)\n")
file(WRITE ${DIR}/appkit/CMakeLists.txt "quorvel_library(appkit LIBS appbase quorvel_wx)\n")
file(WRITE ${DIR}/appbase/CMakeLists.txt "quorvel_library(appbase LIBS cad)\n")
file(WRITE ${DIR}/canvas/CMakeLists.txt "quorvel_library(canvas LIBS appkit)\nadd_subdirectory(gl)\n")
file(WRITE ${DIR}/canvas/gl/CMakeLists.txt
  "quorvel_library(canvas_gl LIBS cad quorvel_gl PkgConfig::FTGL)\ntarget_link_libraries(canvas_gl\n  PRIVATE appkit)\n")
file(WRITE ${DIR}/models/CMakeLists.txt
  "quorvel_library(roadmodels LIBS appbase)\ntarget_link_libraries(roadmodels PUBLIC quorvel_wx)\n")
file(WRITE ${DIR}/host/CMakeLists.txt "quorvel_library(host SHARED LIBS platform roadmodels)\n")
# Tests may use any layer.
file(WRITE ${DIR}/roadlib/tests/eje_test.cpp "#include \"canvas/canvas_gl.h\"\n")
ejecuta_comprobacion(salida)
espera_en_informe("${salida}"
  "roadlib/eje.cpp:1: includes cad/figura.h"
  "roadlib/angulos.h:2: includes cad/capa.h"
  "roadlib/plantilla.inl:1: includes canvas/gl/vista.h"
  "roadlib/relativa.cpp:1: includes cad/figura.h"
  "appbase/tabla.cpp:1: wx include"
  "canvas/gl/figura_gl.cpp:2: wx include"
  "editors/axis/nucleo/dibujo.cpp:1: wx include"
  "editors/axis/nucleo/dibujo.cpp:2: includes editors/axis/ui/marco.h"
  "canvas/canvas_gl.cpp:1: includes canvas/barras/toolbar_canvas.h"
  "host/sesion.cpp:1: includes canvas/canvas_gl.h"
  "herramientas/: a top folder"
  "cad/CMakeLists.txt:1: cad (cad) links appkit (appkit)"
  "canvas/gl/CMakeLists.txt:2: canvas_gl (canvas/gl) links appkit (appkit)"
  "models/CMakeLists.txt:2: roadmodels (models) links quorvel_wx"
  "host/CMakeLists.txt:1: host (host) links roadmodels (models)")
ausente_del_informe("${salida}"
  "figura_gl.cpp:1" "figura_gl.cpp:3" "dibujo.cpp:3" "dibujo.cpp:4" "marco.cpp" "canvas_gl.cpp:2" "sesion.cpp:2"
  "roadlib/angulos.h:1" "roadlib/tests" "cad_tests" "links canvas" "appkit (appkit) links" "canvas (canvas) links"
  "PkgConfig::FTGL" "quorvel_gl")

# The layers drawn by --graph: every arrow points down, the models and the
# GL part are layers of their own, the converter and the host stand beside
# the editors.
execute_process(COMMAND ${PYTHON} ${SCRIPT} --graph RESULT_VARIABLE rc OUTPUT_VARIABLE grafo)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the layer table is not ordered:\n${grafo}")
endif()
espera_en_informe("${grafo}" "5  models " "4  canvas/gl " "9  editors " "9  converter " "9  host ")

# The tunnel plug-in's layers, on a small tree shaped like the plug-in's
# folders: as written it keeps the order (the check passes it); each planted
# case below breaks it in one way, on its own, and the check must fail it
# with its report.
set(TUNEL ${DIR}_tunel)
# The tree as (file, text) pairs.
set(ARBOL_TUNEL
  host/CMakeLists.txt
  "quorvel_library(host SHARED LIBS platform)\nquorvel_library(host_wx SOURCES_DIR \${CMAKE_CURRENT_SOURCE_DIR}/wx LIBS host quorvel_wx)\n"
  appkit/CMakeLists.txt "quorvel_library(appkit LIBS appbase quorvel_wx)\n"
  canvas/CMakeLists.txt "quorvel_library(canvas LIBS appkit)\n"
  models/CMakeLists.txt "quorvel_library(roadmodels LIBS appbase)\n"
  tunnel/comun/CMakeLists.txt "quorvel_library(galerix_comun LIBS roadlib platform)\n"
  tunnel/model/CMakeLists.txt
  "quorvel_library(galerix_modelo LIBS galerix_comun roadmodels OpenGL::GLU)\nquorvel_tests(galerix_modelo_tests LIBS galerix_modelo host_wx)\n"
  tunnel/dibujo/CMakeLists.txt "quorvel_library(galerix_dibujo LIBS galerix_base galerix_modelo)\n"
  tunnel/listados/CMakeLists.txt
  "quorvel_library(galerix_listados LIBS galerix_base galerix_dibujo)\ntarget_link_libraries(galerix_listados PUBLIC impresion)\n"
  tunnel/trelmo/CMakeLists.txt
  "add_library(trelmo MODULE trelmo.cpp)\ntarget_link_libraries(trelmo PRIVATE galerix_base)\n"
  tunnel/base/CMakeLists.txt "quorvel_library(galerix_base LIBS galerix_comun host roadlib platform \${CMAKE_DL_LIBS})\n"
  # The module's own link line is made in a loop over the module's names.
  tunnel/ordenes/CMakeLists.txt
  "foreach(modulo galerix galerix_ensayo)
  if(modulo STREQUAL \"galerix\")
    set(adicionales sin_adicionales.cpp)
  else()
    set(adicionales tests/modulo/ordenes_ensayo.cpp)
  endif()
  add_library(\${modulo} MODULE galerix.cpp ordenes.cpp \${adicionales})
  target_link_libraries(\${modulo} PRIVATE galerix_base galerix_modelo galerix_listados)
endforeach()
"
  tunnel/base/llamadas.cpp "#include \"host/arx.h\"\n#include \"tunnel/base/llamadas.h\"\n#include \"tunnel/comun/palabras.h\"\n"
  tunnel/model/proyecto.cpp
  "#include <GL/glu.h>\n#include \"models/transversal.h\"\n#include \"tunnel/model/proyecto.h\"\n#include \"tunnel/comun/vector.h\"\n"
  tunnel/comun/polilinea.cpp "#include \"roadlib/angulos.h\"\n#include \"tunnel/comun/polilinea.h\"\n"
  tunnel/dibujo/dibujo_secciones.cpp "#include \"tunnel/model/proyecto.h\"\n#include \"tunnel/base/polilinea.h\"\n"
  tunnel/listados/listados_tunel.cpp
  "#include \"tunnel/dibujo/dibujo_secciones.h\"\n#include \"tunnel/model/proyecto.h\"\n#include \"tunnel/base/capas.h\"\n"
  tunnel/ordenes/ordenes.cpp
  "#include \"tunnel/listados/listados_tunel.h\"\n#include \"tunnel/dibujo/dibujo_secciones.h\"\n#include \"tunnel/base/llamadas.h\"\n"
  tunnel/trelmo/trelmo.cpp "#include \"tunnel/base/llamadas.h\"\n"
  # Tests may use any layer.
  tunnel/ordenes/tests/ordenes_test.cpp "#include <wx/frame.h>\n#include \"canvas/gl/vista.h\"\n")
function(arbol_tunel raiz)
  file(REMOVE_RECURSE ${raiz})
  list(LENGTH ARBOL_TUNEL n)
  math(EXPR ultimo "${n} - 1")
  foreach(i RANGE 0 ${ultimo} 2)
    math(EXPR j "${i} + 1")
    list(GET ARBOL_TUNEL ${i} fichero)
    list(GET ARBOL_TUNEL ${j} texto)
    file(WRITE ${raiz}/${fichero} "${texto}")
  endforeach()
endfunction()

arbol_tunel(${TUNEL}/sano)
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${TUNEL}/sano RESULT_VARIABLE rc OUTPUT_VARIABLE texto)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the check refused the plug-in's layers as they stand:\n${texto}")
endif()

# The planted cases: (name, file, its new text, what the report must say).
set(casos
  modelo_incluye_gl "tunnel/model/plantada.cpp" "#include \"canvas/gl/vista.h\"\n"
    "tunnel/model/plantada.cpp:1: includes canvas/gl/vista.h"
  listados_incluyen_wx "tunnel/listados/plantada.cpp" "#include <wx/frame.h>\n"
    "tunnel/listados/plantada.cpp:1: wx include"
  modelo_enlaza_canvas "tunnel/model/CMakeLists.txt"
    "quorvel_library(galerix_modelo LIBS galerix_comun roadmodels canvas OpenGL::GLU)\n"
    "galerix_modelo (tunnel/model) links canvas (canvas), against the layer order"
  modulo_enlaza_canvas "tunnel/ordenes/CMakeLists.txt"
    "foreach(modulo galerix galerix_ensayo)\n  add_library(\${modulo} MODULE galerix.cpp)\n  target_link_libraries(\${modulo} PRIVATE galerix_modelo canvas)\nendforeach()\n"
    "galerix (tunnel/ordenes) links canvas (canvas), against the layer order"
  ensayo_enlaza_canvas "tunnel/ordenes/CMakeLists.txt"
    "set(modulos galerix galerix_ensayo)\nset(enlaces galerix_modelo canvas)\nforeach(modulo IN LISTS modulos)\n  add_library(\${modulo} MODULE galerix.cpp)\n  target_link_libraries(\${modulo} PRIVATE \${enlaces})\nendforeach()\n"
    "galerix_ensayo (tunnel/ordenes) links canvas (canvas), against the layer order"
  modelo_enlaza_wx_de_otro "tunnel/model/CMakeLists.txt"
    "quorvel_library(galerix_modelo LIBS galerix_base host_wx)\n"
    "galerix_modelo (tunnel/model) links host_wx, which brings wx"
  listados_enlazan_wx_de_lejos "tunnel/listados/CMakeLists.txt"
    "quorvel_library(galerix_listados LIBS galerix_dibujo)\ntarget_link_libraries(galerix_dibujo PUBLIC canvas)\n"
    "galerix_listados (tunnel/listados) links galerix_dibujo, which brings wx"
  modelo_incluye_base "tunnel/model/plantada.cpp" "#include \"tunnel/base/catalogos.h\"\n"
    "tunnel/model/plantada.cpp:1: includes tunnel/base/catalogos.h"
  modelo_incluye_anfitrion "tunnel/model/plantada.cpp" "#include \"host/arx.h\"\n"
    "tunnel/model/plantada.cpp:1: includes host/arx.h"
  modelo_enlaza_base "tunnel/model/CMakeLists.txt"
    "quorvel_library(galerix_modelo LIBS galerix_comun galerix_base roadmodels OpenGL::GLU)\n"
    "galerix_modelo (tunnel/model) links galerix_base (tunnel/base), against the layer order"
  comun_incluye_base "tunnel/comun/plantada.cpp" "#include \"tunnel/base/llamadas.h\"\n"
    "tunnel/comun/plantada.cpp:1: includes tunnel/base/llamadas.h"
  comun_incluye_modelo "tunnel/comun/plantada.cpp" "#include \"tunnel/model/proyecto.h\"\n"
    "tunnel/comun/plantada.cpp:1: includes tunnel/model/proyecto.h"
  modelo_incluye_dibujo "tunnel/model/plantada.h" "#include \"tunnel/dibujo/dibujo_secciones.h\"\n"
    "tunnel/model/plantada.h:1: includes tunnel/dibujo/dibujo_secciones.h"
  modelo_incluye_listados "tunnel/model/plantada.cpp" "#include \"../listados/listados_tunel.h\"\n"
    "tunnel/model/plantada.cpp:1: includes tunnel/listados/listados_tunel.h"
  modelo_incluye_ordenes "tunnel/model/plantada.cpp" "#include \"tunnel/ordenes/ordenes.h\"\n"
    "tunnel/model/plantada.cpp:1: includes tunnel/ordenes/ordenes.h"
  dibujo_incluye_listados "tunnel/dibujo/plantada.cpp" "#include <tunnel/listados/listado.h>\n"
    "tunnel/dibujo/plantada.cpp:1: includes tunnel/listados/listado.h"
  dibujo_incluye_ordenes "tunnel/dibujo/plantada.cpp" "#include \"tunnel/ordenes/ordenes.h\"\n"
    "tunnel/dibujo/plantada.cpp:1: includes tunnel/ordenes/ordenes.h"
  listados_incluyen_ordenes "tunnel/listados/plantada.cpp" "#include \"tunnel/ordenes/ordenes.h\"\n"
    "tunnel/listados/plantada.cpp:1: includes tunnel/ordenes/ordenes.h"
  base_incluye_modelo "tunnel/base/plantada.cpp" "#include \"tunnel/model/proyecto.h\"\n"
    "tunnel/base/plantada.cpp:1: includes tunnel/model/proyecto.h"
  base_incluye_wx "tunnel/base/plantada.cpp" "#include <wx/string.h>\n"
    "tunnel/base/plantada.cpp:1: wx include"
  modelo_incluye_wx "tunnel/model/plantada.cpp" "#include <wx/config.h>\n"
    "tunnel/model/plantada.cpp:1: wx include"
  trelmo_incluye_ordenes "tunnel/trelmo/plantada.cpp" "#include \"tunnel/ordenes/ordenes.h\"\n"
    "tunnel/trelmo/plantada.cpp:1: includes tunnel/ordenes/ordenes.h")
list(LENGTH casos n)
math(EXPR ultimo "${n} - 1")
foreach(i RANGE 0 ${ultimo} 4)
  math(EXPR j1 "${i} + 1")
  math(EXPR j2 "${i} + 2")
  math(EXPR j3 "${i} + 3")
  list(GET casos ${i} nombre)
  list(GET casos ${j1} fichero)
  list(GET casos ${j2} texto)
  list(GET casos ${j3} esperado)
  arbol_tunel(${TUNEL}/${nombre})
  file(WRITE ${TUNEL}/${nombre}/${fichero} "${texto}")
  execute_process(COMMAND ${PYTHON} ${SCRIPT} ${TUNEL}/${nombre} RESULT_VARIABLE rc OUTPUT_VARIABLE salida)
  if(rc EQUAL 0)
    message(FATAL_ERROR "planted case ${nombre}: the check passed it:\n${salida}")
  endif()
  string(FIND "${salida}" "${esperado}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "planted case ${nombre}: missing report '${esperado}' in:\n${salida}")
  endif()
endforeach()
espera_en_informe("${grafo}" "11  tunnel/model " "12  tunnel/dibujo " "13  tunnel/listados ")
