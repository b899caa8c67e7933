# Run by the build after a test program links (cmake -P): lists the program's
# tests and writes CTest's registration of them, one CTest test per suite.
# A suite's tests run in one process (--gtest_filter=Suite.*): each process
# pays the program's start-up (loading the sanitized library), and one per
# test made that start-up a fifth of the tests' CPU. The suites named in
# PER_TEST keep one process per test (kv_tests says why for each).
#
# Variables: TEST_EXECUTABLE, CTEST_FILE, WORKING_DIRECTORY, ENVIRONMENT
# (one NAME=VALUE or empty), PER_TEST (suite names separated by commas),
# SERVER_SOURCES and SERVER_SUITES (sources whose suites, and suites, that
# run a second time on the tests' PostgreSQL server, separated by commas)
# and SERVER_STATE (that server's state file).
cmake_minimum_required(VERSION 3.25)

# Under parallel links the program just written may still be open for
# writing in a process that forked while the linker held it open (the
# system then refuses to run it: "Text file busy"); that passes once the
# other process has started its own program, so the listing is tried again
# after each of these waits (some 15 seconds in all).
foreach(wait 0.1 0.2 0.5 1 1 2 2 2 3 3 0)
  execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKING_DIRECTORY}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT "${result}${errors}" MATCHES "Text file busy" OR wait STREQUAL "0")
    break()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep ${wait})
endforeach()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

# The listing puts each suite on a line of its own ("Suite.") and its tests
# under it, indented; a parameterised test's line ends with a comment naming
# its parameter, which may hold any character, and is dropped first.
string(REGEX REPLACE "[ ]*#[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

string(REPLACE "," ";" per_test "${PER_TEST}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_|/DISABLED_")
      set(suite "")
    endif()
  elseif(suite AND line MATCHES "^  ([A-Za-z0-9_/]+)$")
    set(test "${CMAKE_MATCH_1}")
    if(test MATCHES "^DISABLED_")
      continue()
    endif()
    if(NOT DEFINED count_${suite})
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
      set(tests_${suite} "")
    endif()
    math(EXPR count_${suite} "${count_${suite}} + 1")
    list(APPEND tests_${suite} "${test}")
  endif()
endforeach()

set(environment "")
if(ENVIRONMENT)
  set(environment " ENVIRONMENT [==[${ENVIRONMENT}]==]")
endif()

# A suite may take as long as its tests together: a test gets a minute,
# and no suite less than the ten minutes `korvane test` gives a test.
set(script "")
macro(register name filter tests)
  math(EXPR timeout "${tests} * 60")
  if(timeout LESS 600)
    set(timeout 600)
  endif()
  string(APPEND script
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
    " TIMEOUT ${timeout}${environment})\n")
endmacro()

# The suites that run on the server too, by the name a source gives them
# (a parameterised suite is listed as Prefix/Suite).
string(REPLACE "," ";" server_suites "${SERVER_SUITES}")
string(REPLACE "," ";" server_sources "${SERVER_SOURCES}")
foreach(source IN LISTS server_sources)
  file(STRINGS "${source}" defining REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\([A-Za-z0-9_]+,")
  foreach(line IN LISTS defining)
    if(line MATCHES "^[A-Z_]+\\(([A-Za-z0-9_]+),")
      list(APPEND server_suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
set(server_environment "KORVANE_TEST_ENGINE=postgresql;KORVANE_TEST_SERVER=${SERVER_STATE}")
if(ENVIRONMENT)
  set(server_environment "${server_environment};${ENVIRONMENT}")
endif()
macro(register_on_server name filter tests)
  math(EXPR timeout "${tests} * 60")
  if(timeout LESS 600)
    set(timeout 600)
  endif()
  string(APPEND script
    "add_test([==[${name}@server]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}@server]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
    " TIMEOUT ${timeout} LABELS server FIXTURES_REQUIRED postgres_server ENVIRONMENT [==[${server_environment}]==])\n")
endmacro()

foreach(suite IN LISTS suites)
  string(REGEX REPLACE "^.*/" "" suite_name "${suite}")
  if(suite_name IN_LIST server_suites)
    register_on_server("${suite}" "${suite}.*" "${count_${suite}}")
  endif()
  if(suite IN_LIST per_test)
    foreach(test IN LISTS tests_${suite})
      register("${suite}.${test}" "${suite}.${test}" 1)
    endforeach()
  else()
    register("${suite}" "${suite}.*" "${count_${suite}}")
  endif()
endforeach()
foreach(suite IN LISTS per_test)
  if(NOT DEFINED count_${suite})
    message(FATAL_ERROR "${TEST_EXECUTABLE} has no suite ${suite} to run a process per test")
  endif()
endforeach()

file(WRITE "${CTEST_FILE}" "${script}")
