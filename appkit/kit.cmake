# The kit's parts that need the toolkit: event types and classes, window,
# menu and bitmap helpers. What links no toolkit (listings, the DXF writer and
# the drawing export over a figure container) lives in base/.
quorvel_library(appkit SOURCES_DIR ${CMAKE_CURRENT_SOURCE_DIR} LIBS appkit_base cad quorvel_wx)
quorvel_tests(appkit_tests GUI LIBS appkit)
