# The kit's parts that need the toolkit: event types and classes, window,
# menu and bitmap helpers. What links no toolkit lives in base/.
quorvel_library(appkit SOURCES_DIR ${CMAKE_CURRENT_SOURCE_DIR} LIBS appkit_base quorvel_wx)
quorvel_tests(appkit_tests GUI LIBS appkit)
