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
