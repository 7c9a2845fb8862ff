# The kit's parts that need the toolkit: event types and classes, window,
# menu and bitmap helpers, and the drawing export to DXF over a figure
# container. What links no toolkit lives in base/.
quorvel_library(appkit SOURCES_DIR ${CMAKE_CURRENT_SOURCE_DIR} LIBS appkit_base cad quorvel_wx)
quorvel_tests(appkit_tests GUI LIBS appkit)
# The DXF tests read their files back with Debian's ezdxf, as base/'s do.
target_sources(appkit_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/base/tests/python_prueba.cpp)
