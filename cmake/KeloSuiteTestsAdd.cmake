# Run by CTest (script mode) from the include file kelo_discover_suites writes: lists the cases of
# KELO_SUITE_PROGRAM that KELO_SUITE_FILTER keeps and writes KELO_SUITE_TESTS_FILE, one test per
# suite and one per case that stays alone (cmake/KeloSuiteTests.cmake says which).
execute_process(
  COMMAND "${KELO_SUITE_PROGRAM}" --gtest_list_tests "--gtest_filter=${KELO_SUITE_FILTER}"
  WORKING_DIRECTORY "${KELO_SUITE_WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${KELO_SUITE_PROGRAM} --gtest_list_tests failed (${listed}):\n${listing}${listing_errors}")
endif()

# "[=[" quoting for a name in the generated file.
macro(kelo_suite_quote out text)
  set(${out} "[==[${text}]==]")
endmacro()

get_filename_component(program "${KELO_SUITE_PROGRAM}" NAME)
set(content "")
set(suites "")
set(suite "")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line is "Suite." (a typed or value-parameterised one is followed by "  # ..."); its
  # cases follow, indented, each maybe followed by "  # GetParam() = ...".
  string(REGEX REPLACE "  *#.*$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^ ")
    string(REGEX REPLACE "\\.$" "" suite "${line}")
    list(APPEND suites "${suite}")
    set(alone_${suite} "")
    set(grouped_${suite} 0)
    continue()
  endif()
  string(STRIP "${line}" case)
  set(name "${suite}.${case}")
  if(case MATCHES "^DISABLED_" OR suite MATCHES "(^|/)DISABLED_" OR case MATCHES "AsAnOrdinaryUser")
    list(APPEND alone_${suite} "${name}")
    kelo_suite_quote(quoted "${name}")
    string(APPEND content
      "add_test(${quoted} [==[${KELO_SUITE_PROGRAM}]==] [==[--gtest_filter=${name}]==] --gtest_also_run_disabled_tests)\n"
      "set_tests_properties(${quoted} PROPERTIES WORKING_DIRECTORY [==[${KELO_SUITE_WORKING_DIR}]==]"
      " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] LABELS [==[${KELO_SUITE_LABELS}]==])\n")
    if(case MATCHES "^DISABLED_" OR suite MATCHES "(^|/)DISABLED_")
      string(APPEND content "set_tests_properties(${quoted} PROPERTIES DISABLED TRUE)\n")
    endif()
  else()
    set(grouped_${suite} 1)
  endif()
endforeach()

foreach(suite IN LISTS suites)
  if(NOT grouped_${suite})
    continue()
  endif()
  set(filter "${suite}.*")
  if(alone_${suite})
    list(JOIN alone_${suite} ":" others)
    string(APPEND filter "-${others}")
  endif()
  string(REPLACE "/" "_" report "${suite}")
  # Programs share suite names (ColorTest, RegistryTest): the program names the test too.
  kelo_suite_quote(quoted "${program}:${suite}.*")
  string(APPEND content
    "add_test(${quoted} [==[${KELO_SUITE_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties(${quoted} PROPERTIES WORKING_DIRECTORY [==[${KELO_SUITE_WORKING_DIR}]==]"
    " ENVIRONMENT [==[GTEST_OUTPUT=xml:${KELO_SUITE_REPORTS}/${report}.xml]==] LABELS [==[${KELO_SUITE_LABELS}]==])\n")
endforeach()
file(WRITE "${KELO_SUITE_TESTS_FILE}" "${content}")
