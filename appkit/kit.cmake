# The kit's parts that need the toolkit: event types and classes, window,
# menu and bitmap helpers, grids, tree, dialogs, the record toolbar, the
# editor frame interface and the language manager. What links no toolkit
# (listings, the DXF writer and the drawing export over a figure container,
# the search engine, the file filters) lives in appbase/.
quorvel_library(appkit SOURCES_DIR ${CMAKE_CURRENT_SOURCE_DIR} LIBS appbase cad plataforma_wx quorvel_wx)

# The kit's texts in other languages, the catalogue "comunes" of every
# program, in "mensajes" beside the programs.
file(GLOB po_comunes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/mensajes/*/comunes.po)
quorvel_mensajes(appkit_mensajes CARPETA ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} FUENTES ${po_comunes})

file(GLOB pruebas_kit CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
list(REMOVE_ITEM pruebas_kit ${CMAKE_CURRENT_SOURCE_DIR}/tests/raton_test.cpp)
quorvel_tests(appkit_tests GUI SOURCES ${pruebas_kit} LIBS appkit)
add_dependencies(appkit_tests appkit_mensajes)
# Real clicks move the shared pointer: these run alone.
quorvel_tests(appkit_raton_tests GUI SERIAL
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/raton_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/soporte_kit.cpp
  LIBS appkit)
# The start-up test reads GTK's own dialogs.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
target_link_libraries(appkit_tests PRIVATE PkgConfig::GTK3)
