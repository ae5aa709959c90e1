# Shared build settings and the helpers every library folder uses.

include(KeloSuiteTests)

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

# Test programs compile faster than the libraries they test need to run: KELO_TEST_CXX_FLAGS is added
# after the build type's flags on their own sources (the ci preset gives -O1).
set(KELO_TEST_CXX_FLAGS "" CACHE STRING "Extra compile flags for the test programs' own sources")
# Parsing the standard library and our most-included headers is most of the time of compiling a
# source: each library and test program parses them once, into a precompiled header.
option(KELO_PRECOMPILED_HEADERS "Precompile the common headers of each library and test program" ON)
set(KELO_STD_PCH <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <filesystem> <functional> <limits> <map>
    <memory> <mutex> <optional> <set> <sstream> <stdexcept> <string> <string_view> <unordered_map> <utility>
    <vector>)
set(KELO_TEST_PCH <gtest/gtest.h> <gmock/gmock.h>)

# The precompiled header of a target of C++ sources: the standard headers above and the given ones.
# A precompiled header takes 80-120 MB on disk and seconds to make, so the targets that add no header
# of their own share one (kelo_shared_precompile).
#   kelo_precompile(<target> [<headers>...])
function(kelo_precompile target)
  if(NOT KELO_PRECOMPILED_HEADERS)
    return()
  endif()
  if(ARGN)
    target_precompile_headers(${target} PRIVATE ${KELO_STD_PCH} ${ARGN})
  else()
    kelo_shared_precompile(${target} library)
  endif()
endfunction()

# Reuses the shared precompiled header of a kind of target, made on first use by a target of its own
# with the flags of that kind. GCC takes a precompiled header only where it was made with the same
# position independence and the macros its headers test: the libraries' (-fPIC) is made by an object
# library, the test programs' (-fPIE, GoogleTest's definitions, KELO_TEST_CXX_FLAGS) by a program.
# The GUI test programs' adds Qt's flags. A target whose flags still differ gets a warning
# (-Winvalid-pch) and parses the headers instead.
#   kelo_shared_precompile(<target> library|test|gui_test)
function(kelo_shared_precompile target kind)
  set(shared kelo_${kind}_pch)
  if(NOT TARGET ${shared})
    # The target's one source adds nothing: the headers are compiled for it.
    set(anchor "${CMAKE_BINARY_DIR}/precompiled_header_anchor.cpp")
    file(CONFIGURE OUTPUT "${anchor}" CONTENT "// The headers are compiled for this file; it adds nothing.\n")
    if(kind MATCHES "test$")
      add_executable(${shared} ${anchor})
      target_link_libraries(${shared} PRIVATE kelo_build_flags Threads::Threads GTest::gtest_main GTest::gmock)
      if(kind STREQUAL "gui_test")
        # Not Qt6::Test: its definitions name each test folder, and a differing one voids the header.
        target_link_libraries(${shared} PRIVATE Qt6::Widgets)
      endif()
      if(KELO_TEST_CXX_FLAGS)
        separate_arguments(flags UNIX_COMMAND "${KELO_TEST_CXX_FLAGS}")
        target_compile_options(${shared} PRIVATE ${flags})
      endif()
      target_precompile_headers(${shared} PRIVATE ${KELO_STD_PCH} ${KELO_TEST_PCH})
    else()
      add_library(${shared} OBJECT ${anchor})
      target_link_libraries(${shared} PRIVATE kelo_build_flags Threads::Threads)
      target_precompile_headers(${shared} PRIVATE ${KELO_STD_PCH})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${shared})
endfunction()

# Library sources compile in batches as well (a batch parses the headers and instantiates the
# templates once for all its files). A batch holds sources of one folder only: from a static library
# a program links the whole batch of each source it needs, and a folder's sources are mostly needed
# together, so the programs keep to the libraries they linked before. A source whose file-local names,
# macros or using-directives would reach another source of its batch is kept out of batching with
# kelo_unity_skip; scripts/check-unity finds them.
option(KELO_UNITY_LIBRARIES "Compile each library's sources in batches (unity build)" ON)
set(KELO_UNITY_LIBRARY_BATCH_SIZE 16 CACHE STRING "Library sources of one folder compiled together in one unity batch")

# Batches and precompiled headers of a library.
#   kelo_library_build_settings(<target> [<headers>...])
function(kelo_library_build_settings target)
  if(KELO_UNITY_LIBRARIES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # A source included into its batch is not the batch's main file, so GCC takes the private
    # implementation classes it defines for a header's and warns of their file-local members.
    target_compile_options(${target} PRIVATE $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-Wno-subobject-linkage>)
    get_target_property(sources ${target} SOURCES)
    get_target_property(target_folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_filename_component(folder "${source}" ABSOLUTE BASE_DIR "${target_folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
      file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${folder}")
      # KELO_UNITY_GROUP_DEPTH, where the caller sets it, batches the sources of deeper folders with
      # their folder at that depth: many small sub-folders would otherwise make many small batches.
      if(KELO_UNITY_GROUP_DEPTH)
        string(REPLACE "/" ";" parts "${folder}")
        list(LENGTH parts depth)
        if(depth GREATER KELO_UNITY_GROUP_DEPTH)
          list(SUBLIST parts 0 ${KELO_UNITY_GROUP_DEPTH} parts)
          list(JOIN parts "/" folder)
        endif()
      endif()
      string(MAKE_C_IDENTIFIER "${folder}" folder)
      if(NOT DEFINED count_${folder})
        set(count_${folder} 0)
      endif()
      math(EXPR batch "${count_${folder}} / ${KELO_UNITY_LIBRARY_BATCH_SIZE}")
      math(EXPR count_${folder} "${count_${folder}} + 1")
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${folder}_${batch})
    endforeach()
  endif()
  kelo_precompile(${target} ${ARGN})
endfunction()

# Sources of the current folder kept out of batching, each compiled on its own.
#   kelo_unity_skip(<sources>...)
function(kelo_unity_skip)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Test sources instantiate the same templates (GoogleTest's, the containers', the signals') again
# and again: compiled in batches of KELO_UNITY_BATCH_SIZE files, each batch does it once. So that any
# batch compiles, a test file keeps its file-local names inside a namespace named after the file:
#   namespace <file stem> { namespace { ... } }
option(KELO_UNITY_TESTS "Compile each test program's sources in batches (unity build)" ON)
set(KELO_UNITY_BATCH_SIZE 16 CACHE STRING "Test sources compiled together in one unity batch")

# Compile flags, batches and precompiled headers of a test program; GUI for one that links Qt, whose
# targets compile programs position-independent as libraries (-fPIC beside -fPIE).
#   kelo_test_build_settings(<target> [GUI] [<extra headers>...])
function(kelo_test_build_settings target)
  cmake_parse_arguments(ARG "GUI" "" "" ${ARGN})
  if(KELO_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KELO_UNITY_BATCH_SIZE})
  endif()
  if(KELO_TEST_CXX_FLAGS)
    separate_arguments(flags UNIX_COMMAND "${KELO_TEST_CXX_FLAGS}")
    target_compile_options(${target} PRIVATE ${flags})
  endif()
  if(NOT KELO_PRECOMPILED_HEADERS)
    return()
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    kelo_precompile(${target} ${KELO_TEST_PCH} ${ARG_UNPARSED_ARGUMENTS})
  elseif(ARG_GUI)
    kelo_shared_precompile(${target} gui_test)
  else()
    kelo_shared_precompile(${target} test)
  endif()
endfunction()

# Where tests find the real-world samples and the committed fixtures.
function(kelo_test_paths target)
  target_compile_definitions(${target} PRIVATE
    KELO_SAMPLES_DIR="${KELO_SAMPLES_DIR}"
    KELO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# One GoogleTest executable for the tests/ folders below `dir`.
#   kelo_add_tests(<name> <dir> [EXCLUDE <regex>] LINK <targets...> [PCH <headers...>])
function(kelo_add_tests name dir)
  if(NOT KELO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "EXCLUDE" "LINK;PCH" ${ARGN})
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
  kelo_test_build_settings(${name} ${ARG_PCH})
  kelo_discover_tests(${name})
endfunction()

# The tests of a GoogleTest executable for CTest. Those in suites whose name ends in "OracleTest"
# (they call the outside tools or read the real-world samples; testing/oracle_suite.h) carry the
# label `oracle`: `ctest -L oracle` runs only them, `ctest -LE oracle` all others. They take
# seconds each and are one test per case, so that CTest spreads them over the cores.
#   kelo_discover_tests(<target> [LABELS <labels...>])
function(kelo_discover_tests target)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  set(oracle_filter "*OracleTest.*:*OracleTest/*")
  # The others are quick: one test per suite (cmake/KeloSuiteTests.cmake).
  kelo_discover_suites(${target} FILTER "-${oracle_filter}" LABELS ${ARG_LABELS})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${oracle_filter}"
                       PROPERTIES LABELS "oracle;${ARG_LABELS}")
endfunction()
