# Shared build rules of the suite.
include(GoogleTest)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

# Warnings for every target of the tree (also those made without the
# functions below); with QUORVEL_WERROR (the clang build of CI) they fail it.
set(QUORVEL_WARNINGS -Wall -Wextra $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
option(QUORVEL_WERROR "Treat compiler warnings as errors" OFF)
if(QUORVEL_WERROR)
  list(APPEND QUORVEL_WARNINGS -Werror)
endif()
add_compile_options(${QUORVEL_WARNINGS})
if(QUORVEL_SANITIZE AND QUORVEL_TSAN)
  message(FATAL_ERROR "QUORVEL_SANITIZE y QUORVEL_TSAN no pueden ir en la misma compilación.")
endif()
if(QUORVEL_SANITIZE)
  set(QUORVEL_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${QUORVEL_SAN_FLAGS})
  add_link_options(${QUORVEL_SAN_FLAGS})
endif()
if(QUORVEL_TSAN)
  set(QUORVEL_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${QUORVEL_TSAN_FLAGS})
  add_link_options(${QUORVEL_TSAN_FLAGS})
endif()

# The test programs of the code that runs on threads (label "hilos"), all
# built by one target: the ThreadSanitizer build builds and runs only these.
if(NOT TARGET pruebas_hilos)
  add_custom_target(pruebas_hilos)
endif()

# OpenGL (legacy profile through GLX) with GLU, as one interface target.
if(NOT TARGET quorvel_gl)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
  add_library(quorvel_gl INTERFACE)
  target_link_libraries(quorvel_gl INTERFACE OpenGL::GL OpenGL::GLU)
endif()

# Fuzzing (clang's libFuzzer): every library is built with the fuzzer's
# coverage and the address and undefined-behaviour checks; the fuzz targets
# link the fuzzer's own main. See scripts/fuzz.sh.
option(QUORVEL_FUZZ "Build the fuzz targets for libFuzzer (needs clang)" OFF)
if(QUORVEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# wxWidgets 3.2 (GTK 3) with OpenGL, as one interface target.
if(NOT TARGET quorvel_wx)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS gl aui html core base)
  add_library(quorvel_wx INTERFACE)
  target_include_directories(quorvel_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(quorvel_wx INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(quorvel_wx INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(quorvel_wx INTERFACE ${wxWidgets_LIBRARIES} quorvel_gl)
endif()

# quorvel_library(<name> [SOURCES_DIR <dir>] [LIBS ...] [SHARED])
# A library made of every .cpp of its folder (not of its tests/ subfolder).
function(quorvel_library nombre)
  cmake_parse_arguments(Q "SHARED;INTERFACE" "SOURCES_DIR" "LIBS;EXTRA_SOURCES" ${ARGN})
  if(NOT Q_SOURCES_DIR)
    set(Q_SOURCES_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB fuentes CONFIGURE_DEPENDS ${Q_SOURCES_DIR}/*.cpp)
  list(APPEND fuentes ${Q_EXTRA_SOURCES})
  if(Q_SHARED)
    add_library(${nombre} SHARED ${fuentes})
  elseif(fuentes)
    add_library(${nombre} STATIC ${fuentes})
  else()
    add_library(${nombre} INTERFACE)
  endif()
  get_target_property(tipo ${nombre} TYPE)
  if(tipo STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${nombre} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${nombre} INTERFACE ${Q_LIBS})
  else()
    target_include_directories(${nombre} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${nombre} PUBLIC ${Q_LIBS})
  endif()
endfunction()

# quorvel_tests(<name> [GUI] [SERIAL] [HILOS] [RESOURCE_LOCK <lock>] [SOURCES ...] [LIBS ...])
# One GoogleTest program; without SOURCES it takes every .cpp of tests/.
# GUI tests carry the label "gui" and run inside the X server that test.sh starts.
# SERIAL tests run alone (those that move the pointer or press keys in the
# shared X server). HILOS: the program tests code that runs on threads; it
# carries the label "hilos" and runs in the ThreadSanitizer build (not with GUI).
function(quorvel_tests nombre)
  cmake_parse_arguments(Q "GUI;SERIAL;HILOS" "RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  if(Q_GUI AND Q_HILOS)
    message(FATAL_ERROR "${nombre}: las pruebas de interfaz no van en la compilación con ThreadSanitizer.")
  endif()
  if(NOT Q_SOURCES)
    file(GLOB Q_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(NOT Q_SOURCES)
      return()  # no tests written yet
    endif()
  endif()
  add_executable(${nombre} ${Q_SOURCES})
  target_include_directories(${nombre} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${nombre} PRIVATE
    QUORVEL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  set(propiedades)
  if(Q_GUI)
    target_link_libraries(${nombre} PRIVATE ${Q_LIBS} quorvel_testsupport_gui GTest::gtest)
    list(APPEND propiedades LABELS gui)
    if(QUORVEL_SANITIZE)
      # The toolkit and the GL driver keep caches for the life of the process.
      list(APPEND propiedades ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
  else()
    target_link_libraries(${nombre} PRIVATE ${Q_LIBS} quorvel_testsupport GTest::gtest GTest::gtest_main)
  endif()
  if(Q_HILOS)
    list(APPEND propiedades LABELS hilos)
    add_dependencies(pruebas_hilos ${nombre})
  endif()
  if(Q_RESOURCE_LOCK)
    list(APPEND propiedades RESOURCE_LOCK ${Q_RESOURCE_LOCK})
  endif()
  if(Q_SERIAL)
    list(APPEND propiedades RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${nombre}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${propiedades} TIMEOUT 600)
endfunction()

# quorvel_program(<name> SOURCES ... LIBS ...): a program of the suite.
function(quorvel_program nombre)
  cmake_parse_arguments(Q "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nombre} ${Q_SOURCES})
  target_link_libraries(${nombre} PRIVATE ${Q_LIBS})
endfunction()

# quorvel_mensajes(<target> CARPETA <dir> FUENTES <po files>): message
# catalogues built from our .po sources with msgfmt, each into
# <dir>/mensajes/<language>/<name>.mo, where <language> is the folder that
# holds the .po file and <name> its stem. The programs' folder is the usual
# <dir>, so the catalogues sit in "mensajes" beside the program files.
find_program(QUORVEL_MSGFMT msgfmt REQUIRED)
function(quorvel_mensajes nombre)
  cmake_parse_arguments(Q "" "CARPETA" "FUENTES" ${ARGN})
  set(salidas)
  foreach(po IN LISTS Q_FUENTES)
    get_filename_component(dominio ${po} NAME_WE)
    get_filename_component(carpeta_po ${po} DIRECTORY)
    get_filename_component(idioma ${carpeta_po} NAME)
    set(mo ${Q_CARPETA}/mensajes/${idioma}/${dominio}.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${Q_CARPETA}/mensajes/${idioma}
      COMMAND ${QUORVEL_MSGFMT} --check-format -o ${mo} ${po}
      DEPENDS ${po}
      COMMENT "Catálogo ${idioma}/${dominio}.mo"
      VERBATIM)
    list(APPEND salidas ${mo})
  endforeach()
  add_custom_target(${nombre} ALL DEPENDS ${salidas})
endfunction()
