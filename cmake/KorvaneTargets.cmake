# Helpers that keep each folder's CMakeLists.txt to a line or two.
#
# kv_library(NAME [DEPS ...]) makes an object library of every .cpp in the
# calling folder; kv_link_zunar() links all of them into the shared library
# `zunar`, which the program and the tests load. A folder with no sources yet
# makes an interface library, so that others may already name it.
set_property(GLOBAL PROPERTY KV_LIBRARIES "")

# kv_leak_suppressions: an object library that every program links, holding
# the leak checker's suppressions read from tools/lsan.supp. The checker looks
# for them in the program itself, not in the libraries it loads.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/lsan.supp)
file(READ ${PROJECT_SOURCE_DIR}/tools/lsan.supp KV_LSAN_SUPPRESSIONS)
configure_file(${PROJECT_SOURCE_DIR}/cmake/LeakSuppressions.cpp.in ${PROJECT_BINARY_DIR}/LeakSuppressions.cpp @ONLY)
add_library(kv_leak_suppressions OBJECT ${PROJECT_BINARY_DIR}/LeakSuppressions.cpp)

function(kv_library name)
  cmake_parse_arguments(KV "" "" "DEPS" ${ARGN})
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

# kv_tests(NAME) makes one GoogleTest program of every .cpp in the calling
# folder, linked against libzunar, and registers its tests with CTest.
function(kv_tests name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE zunar kv_test_main kv_leak_suppressions GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # The folders reach the tests compiled in; the leak suppressions are the
  # program's own.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
