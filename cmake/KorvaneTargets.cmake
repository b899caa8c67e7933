# Helpers that keep each folder's CMakeLists.txt to a line or two.
#
# kv_library(NAME [DEPS ...]) makes an object library of every .cpp in the
# calling folder; kv_link_zunar() links all of them into the shared library
# `zunar`, which the program and the tests load. A folder with no sources yet
# makes an interface library, so that others may already name it.
#
# kv_library(NAME OUTSIDE_ZUNAR [DEPS ...]), called after kv_link_zunar(),
# makes a shared library of its own of every .cpp in the calling folder and
# its subfolders, linked against libzunar and kept out of it: a layer above
# the library's (the demo company). Its DEPS name the layers its sources
# include, for the layer checks; it links libzunar whole.
set_property(GLOBAL PROPERTY KV_LIBRARIES "")

# The layer table (cmake/Layers.txt): for each library, its folder and the
# libraries of the layers it may include. A row names layers, so its names
# become libraries here once every row is read. Its hand-off rows, calls by
# name up the layers, concern the layers test alone.
set(KV_LAYER_TABLE "${CMAKE_CURRENT_LIST_DIR}/Layers.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${KV_LAYER_TABLE}")
file(STRINGS "${KV_LAYER_TABLE}" kv_layer_rows)
foreach(row IN LISTS kv_layer_rows)
  string(REGEX REPLACE "#.*" "" row "${row}")
  string(REGEX MATCHALL "[^ \t]+" words "${row}")
  list(LENGTH words count)
  if(count LESS 4)
    continue()
  endif()
  list(GET words 0 layer)
  if(layer STREQUAL "hand-off")
    continue()  # a call by name up the layers, for the layers test alone
  endif()
  list(GET words 1 folder)
  list(GET words 2 library)
  list(SUBLIST words 3 -1 allowed)
  if(library STREQUAL "-")
    continue()  # tests and benchmarks make no library of their own
  endif()
  set_property(GLOBAL PROPERTY KV_LAYER_LIBRARY_${layer} ${library})
  set_property(GLOBAL PROPERTY KV_LAYER_FOLDER_${library} ${folder})
  set_property(GLOBAL PROPERTY KV_LAYER_NAMES_${library} ${allowed})
  set_property(GLOBAL APPEND PROPERTY KV_LAYER_LIBRARIES ${library})
endforeach()

# Refuses a library that has no row in the layer table, made in another
# folder than its row says, or depending on a library its layer may not
# include: so no DEPS can point up a layer.
function(kv_check_layer name deps)
  get_property(folder GLOBAL PROPERTY KV_LAYER_FOLDER_${name})
  file(RELATIVE_PATH here "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT folder)
    message(FATAL_ERROR "${here}: ${name} has no row in cmake/Layers.txt; give it its layer there")
  endif()
  if(NOT folder STREQUAL here)
    message(FATAL_ERROR "${here}: cmake/Layers.txt puts ${name} in ${folder}")
  endif()
  get_property(layers GLOBAL PROPERTY KV_LAYER_LIBRARIES)
  get_property(names GLOBAL PROPERTY KV_LAYER_NAMES_${name})
  set(allowed "")
  foreach(layer IN LISTS names)
    get_property(library GLOBAL PROPERTY KV_LAYER_LIBRARY_${layer})
    list(APPEND allowed ${library})
  endforeach()
  list(JOIN allowed ", " allowedText)
  foreach(dep IN LISTS deps)
    if(dep IN_LIST layers AND NOT dep IN_LIST allowed)
      message(FATAL_ERROR "${here}: ${name} may not depend on ${dep}: cmake/Layers.txt lets it use only ${allowedText}")
    endif()
  endforeach()
endfunction()

# kv_leak_suppressions: an object library that every program links, holding
# the leak checker's suppressions read from tools/lsan.supp. The checker looks
# for them in the program itself, not in the libraries it loads.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/lsan.supp)
file(READ ${PROJECT_SOURCE_DIR}/tools/lsan.supp KV_LSAN_SUPPRESSIONS)
configure_file(${PROJECT_SOURCE_DIR}/cmake/LeakSuppressions.cpp.in ${PROJECT_BINARY_DIR}/LeakSuppressions.cpp @ONLY)
add_library(kv_leak_suppressions OBJECT ${PROJECT_BINARY_DIR}/LeakSuppressions.cpp)

function(kv_library name)
  cmake_parse_arguments(KV "OUTSIDE_ZUNAR" "" "DEPS" ${ARGN})
  kv_check_layer(${name} "${KV_DEPS}")
  if(KV_OUTSIDE_ZUNAR)
    kv_library_outside_zunar(${name})
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE Threads::Threads ${KV_DEPS})
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Threads::Threads ${KV_DEPS})
  set_property(GLOBAL APPEND PROPERTY KV_LIBRARIES ${name})
endfunction()

# The library registers what it holds (commands, demo steps) when it loads:
# a program must keep it even though it calls nothing in it by name.
function(kv_library_outside_zunar name)
  if(NOT TARGET zunar)
    message(FATAL_ERROR "${name}: a library outside libzunar is made after kv_link_zunar()")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC zunar)
  target_link_options(${name} INTERFACE "LINKER:--no-as-needed")
endfunction()

function(kv_link_zunar)
  get_property(libs GLOBAL PROPERTY KV_LIBRARIES)
  set(objects "")
  foreach(lib IN LISTS libs)
    list(APPEND objects $<TARGET_OBJECTS:${lib}>)
  endforeach()
  add_library(zunar SHARED ${objects})
  target_link_libraries(zunar PUBLIC ${libs})
  target_include_directories(zunar PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# kv_tests(NAME [PER_TEST SUITE...] [FIXTURES SOURCE...] [SERVER_FOLDERS FOLDER...]
#          [SERVER_SUITES SUITE...]) makes one
# GoogleTest program of every .cpp in the calling folder and its subfolders
# (tests/invoices/batches is part of tests/invoices' program), linked
# against libzunar and the demo company, and registers its suites with CTest
# (kv_test_suites). A subfolder with a CMakeLists.txt of its own makes its
# own program and is left out.
# FIXTURES names the sources of other test folders that its tests stand on
# (tests/customers/ShipToFixture.cpp). Each program links the sanitized
# library, which costs a link of its own: one program per subsystem keeps
# them few. The suites of the sources in SERVER_FOLDERS (folders of the
# calling folder) and those named in SERVER_SUITES run a second time with
# their companies on the tests' PostgreSQL server (kv_test_suites).
function(kv_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "PER_TEST;FIXTURES;SERVER_FOLDERS;SERVER_SUITES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE programs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(program IN LISTS programs)
    get_filename_component(folder "${program}" DIRECTORY)
    set(kept "")
    foreach(source IN LISTS sources)
      string(FIND "${source}" "${folder}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept "${source}")
      endif()
    endforeach()
    set(sources "${kept}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  kv_test_unity_groups("${sources}" "${ARG_FIXTURES}")
  add_executable(${name} ${sources} ${ARG_FIXTURES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD_MODE GROUP)
  target_link_libraries(${name} PRIVATE zunar zunar_demo kv_test_main kv_leak_suppressions GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # The leak suppressions are the program's own: no environment needed.
  set(server_sources "")
  foreach(folder IN LISTS ARG_SERVER_FOLDERS)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND server_sources ${folder_sources})
  endforeach()
  kv_test_suites(${name} PER_TEST ${ARG_PER_TEST} SERVER_SOURCES ${server_sources} SERVER_SUITES ${ARG_SERVER_SUITES})
endfunction()

# The unity build compiles a program's sources in units of a few: each unit
# holds the sources of one folder, as the folder's own program would, so that
# a folder's file-local names never meet another folder's. The fixtures of
# other folders join the program's last unit, as they joined the last unit of
# each folder's program: a unit of their own would compile the headers they
# share once more. A source given a UNITY_GROUP before kv_tests keeps it.
function(kv_test_unity_groups sources fixtures)
  foreach(source IN LISTS sources)
    get_source_file_property(group "${source}" UNITY_GROUP)
    if(group)
      continue()
    endif()
    get_filename_component(folder "${source}" DIRECTORY)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${folder}")
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR unit "${count_${key}} / ${CMAKE_UNITY_BUILD_BATCH_SIZE}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set(last "${key}_${unit}")
    set_source_files_properties("${source}" PROPERTIES UNITY_GROUP "${last}")
  endforeach()
  if(fixtures)
    set_source_files_properties(${fixtures} PROPERTIES UNITY_GROUP "${last}")
  endif()
endfunction()

# kv_test_suites(TARGET [ENVIRONMENT NAME=VALUE] [PER_TEST SUITE...]
#                [SERVER_SOURCES FILE...] [SERVER_SUITES SUITE...])
# registers a GoogleTest program with CTest as one test per suite, named
# after the suite, each running the suite's tests in one process: the
# program's start-up is paid once a suite rather than once a test. The
# suites are listed when the program is built (cmake/TestSuites.cmake).
# A suite named in PER_TEST keeps a process per test, named Suite.Test:
# its caller says why its tests cannot share one. A suite defined in one of
# SERVER_SOURCES, or named in SERVER_SUITES, is registered a second time
# as Suite@server (label "server"), its companies kept on the tests'
# PostgreSQL server, which the fixture "postgres_server" starts for the
# run (tests/support/ServerCompany.h).
set(KV_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TestSuites.cmake")
set(KV_TEST_SERVER_STATE "${PROJECT_BINARY_DIR}/postgres-server.json")
function(kv_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "ENVIRONMENT" "PER_TEST;SERVER_SOURCES;SERVER_SUITES")
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  string(REPLACE ";" "," per_test "${ARG_PER_TEST}")
  string(REPLACE ";" "," server_sources "${ARG_SERVER_SOURCES}")
  string(REPLACE ";" "," server_suites "${ARG_SERVER_SUITES}")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${base}.cmake"
    COMMAND "${CMAKE_COMMAND}"
            -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "CTEST_FILE=${base}.cmake"
            -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}"
            -D "ENVIRONMENT=${ARG_ENVIRONMENT}"
            -D "PER_TEST=${per_test}"
            -D "SERVER_SOURCES=${server_sources}"
            -D "SERVER_SUITES=${server_suites}"
            -D "SERVER_STATE=${KV_TEST_SERVER_STATE}"
            -P "${KV_TEST_SUITES_SCRIPT}"
    VERBATIM)
  file(WRITE "${base}_include.cmake"
    "if(EXISTS \"${base}.cmake\")\n"
    "  include(\"${base}.cmake\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
