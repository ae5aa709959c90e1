# Shared build settings and the helpers every library folder uses.

file(RELATIVE_PATH KELO_SOURCE_FROM_BUILD "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}")
string(REGEX REPLACE "/$" "" KELO_SOURCE_FROM_BUILD "${KELO_SOURCE_FROM_BUILD}")

# Flags for our own code: strict warnings, deterministic floating point.
add_library(kelo_build_flags INTERFACE)
target_compile_options(kelo_build_flags INTERFACE
  -Wall -Wextra -Wpedantic -ffp-contract=off -fno-fast-math
  # Source names in messages and exceptions are relative to the project, also where a compiler
  # cache hands the compiler paths relative to the build folder.
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
  -ffile-prefix-map=${KELO_SOURCE_FROM_BUILD}/=)

# Flags for generated or third-party code that we compile but do not own.
add_library(kelo_generated_flags INTERFACE)
target_compile_options(kelo_generated_flags INTERFACE -w -ffp-contract=off)

# Sources of a library folder: every .cpp below it except those in tests/ folders.
function(kelo_collect_sources out_var dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  list(FILTER found EXCLUDE REGEX "/tests/")
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Where tests find the real-world samples and the committed fixtures.
function(kelo_test_paths target)
  target_compile_definitions(${target} PRIVATE
    KELO_SAMPLES_DIR="${KELO_SAMPLES_DIR}"
    KELO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# One GoogleTest executable for the tests/ folders below `dir`.
#   kelo_add_tests(<name> <dir> [EXCLUDE <regex>] LINK <targets...>)
function(kelo_add_tests name dir)
  if(NOT KELO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "EXCLUDE" "LINK" ${ARGN})
  # Every source below a tests/ folder at any depth, but those that EXCLUDE matches (helper modules
  # and long-running tests with targets of their own).
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(FILTER test_sources INCLUDE REGEX "/tests/")
  if(ARG_EXCLUDE)
    list(FILTER test_sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name} ${test_sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} kelo_build_flags GTest::gtest_main GTest::gmock)
  # Test helpers of a lower library are reached from the project root, e.g. "platform/tests/...".
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  kelo_test_paths(${name})
  kelo_discover_tests(${name})
endfunction()

# The tests of a GoogleTest executable for CTest. Those in suites whose name ends in "OracleTest"
# (they call the outside tools or read the real-world samples; testing/oracle_suite.h) carry the
# label `oracle`: `ctest -L oracle` runs only them, `ctest -LE oracle` all others.
#   kelo_discover_tests(<target> [LABELS <labels...>])
function(kelo_discover_tests target)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  set(oracle_filter "*OracleTest.*:*OracleTest/*")
  set(common_labels)
  if(ARG_LABELS)
    set(common_labels PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-${oracle_filter}"
                       ${common_labels})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${oracle_filter}"
                       PROPERTIES LABELS "oracle;${ARG_LABELS}")
endfunction()
