# Helpers that keep each folder's CMakeLists.txt to a line or two.
#
# kv_library(NAME [DEPS ...]) makes an object library of every .cpp in the
# calling folder; kv_link_zunar() links all of them into the shared library
# `zunar`, which the program and the tests load. A folder with no sources yet
# makes an interface library, so that others may already name it.
set_property(GLOBAL PROPERTY KV_LIBRARIES "")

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
  target_link_libraries(${name} PRIVATE zunar kv_test_main GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # One environment entry only: gtest_discover_tests splits a list value and
  # would keep just its first entry. The folders reach the tests compiled in.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp")
endfunction()
