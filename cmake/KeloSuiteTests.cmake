# One CTest test per GoogleTest suite: a suite's cases run in one process, as the test
# "<program>:<suite>.*".
# Starting a test program costs 20-140 ms (loading its libraries), more than most cases take, and
# the suite is the unit gtest runs its cases in anyway. Each run writes gtest's own report to
# <build>/test-results/suites/<program>/<suite>.xml, which scripts/test_counts.py counts case by
# case. Cases whose name says how they run ("...AsAnOrdinaryUser") and disabled cases stay tests
# of their own, so that `ctest -N` names them and CTest reports them as skipped or disabled.
#   kelo_discover_suites(<target> [LABELS <labels...>] [FILTER <gtest filter>])
# The tests are listed when CTest starts, after the program is built (as gtest_discover_tests'
# PRE_TEST mode does), by cmake/KeloSuiteTestsAdd.cmake.
function(kelo_discover_suites target)
  cmake_parse_arguments(ARG "" "FILTER" "LABELS" ${ARGN})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_tests.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS [==[$<TARGET_FILE:${target}>]==])
  if(NOT EXISTS [==[${tests_file}]==] OR
     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${target}>]==] OR
     NOT [==[${tests_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${CMAKE_SOURCE_DIR}/cmake/KeloSuiteTestsAdd.cmake]==])
    set(KELO_SUITE_PROGRAM [==[$<TARGET_FILE:${target}>]==])
    set(KELO_SUITE_FILTER [==[${ARG_FILTER}]==])
    set(KELO_SUITE_LABELS [==[${ARG_LABELS}]==])
    set(KELO_SUITE_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
    set(KELO_SUITE_REPORTS [==[${CMAKE_BINARY_DIR}/test-results/suites/${target}]==])
    set(KELO_SUITE_TESTS_FILE [==[${tests_file}]==])
    include([==[${CMAKE_SOURCE_DIR}/cmake/KeloSuiteTestsAdd.cmake]==])
  endif()
  include([==[${tests_file}]==])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
