# The linker. Dozens of programs (tests, fuzz replays, benchmarks) link the same large archives, and
# GNU ld spends minutes of every build on it; mold, or else lld, links them in a fraction of that.
#   KELO_LINKER = auto (mold, then lld, then the compiler's default) | default | mold | lld | gold ...
set(KELO_LINKER "auto" CACHE STRING "Linker passed as -fuse-ld: auto, default, or a linker's name")
include(CheckLinkerFlag)

if(KELO_LINKER STREQUAL "auto")
  set(kelo_linker_candidates mold lld)
elseif(KELO_LINKER STREQUAL "default")
  set(kelo_linker_candidates)
else()
  set(kelo_linker_candidates ${KELO_LINKER})
endif()

set(kelo_linker "default")
foreach(candidate IN LISTS kelo_linker_candidates)
  check_linker_flag(CXX "-fuse-ld=${candidate}" KELO_LINKER_${candidate}_WORKS)
  if(KELO_LINKER_${candidate}_WORKS)
    set(kelo_linker ${candidate})
    break()
  endif()
endforeach()
if(NOT KELO_LINKER MATCHES "^(auto|default)$" AND kelo_linker STREQUAL "default")
  message(FATAL_ERROR "KELO_LINKER: the compiler cannot link with -fuse-ld=${KELO_LINKER}")
endif()

if(NOT kelo_linker STREQUAL "default")
  # Through the flag variables rather than add_link_options, so that later linker checks
  # (check_linker_flag) test the linker that will be used.
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " -fuse-ld=${kelo_linker}")
  endforeach()
endif()
message(STATUS "Linker: ${kelo_linker}")

# Relative relocations packed (DT_RELR): the loader reads a few kilobytes at start instead of the
# table of a large position-independent program or library (700 KB for kelo-bench, 1.1 MB for the
# workspace program, 330 KB for the common foundation), every entry of which it would read and
# apply. Checked by running a program: a linker may pack them without the C library's version tag
# that the loader then demands (mold 1.x), and then GNU ld links the targets that pack them.
include(CheckCXXSourceRuns)
set(KELO_PACKED_RELOCS_OPTIONS "")
foreach(linker "" "-fuse-ld=bfd")
  string(MAKE_C_IDENTIFIER "KELO_PACKED_RELOCS_RUN${linker}" result)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${linker} "LINKER:-z,pack-relative-relocs")
  check_cxx_source_runs("int main() { return 0; }" ${result})
  if(${result})
    set(KELO_PACKED_RELOCS_OPTIONS ${CMAKE_REQUIRED_LINK_OPTIONS})
    break()
  endif()
endforeach()
unset(CMAKE_REQUIRED_LINK_OPTIONS)

# Packs the relative relocations of a program or shared library where the linker can.
#   kelo_pack_relative_relocs(<target>)
function(kelo_pack_relative_relocs target)
  if(KELO_PACKED_RELOCS_OPTIONS)
    target_link_options(${target} PRIVATE ${KELO_PACKED_RELOCS_OPTIONS})
  endif()
endfunction()

# Calls from a shared library to its own functions bound when it is linked, not through its
# procedure table by the loader at each first call: starting kelo-bench on a blank page, the loader
# looked up about 2,500 such names of the imaging library and the common foundation, a sixth of the
# processor time before the first page. Data (singletons, type information) stays shared between
# modules as before. Not for a library whose functions a test or program replaces with its own.
#   kelo_bind_own_functions(<target>)
function(kelo_bind_own_functions target)
  target_link_options(${target} PRIVATE "LINKER:-Bsymbolic-functions")
endfunction()

# The inline member functions a shared library compiles (its own classes' and the standard
# containers' that it instantiates) kept out of its export table: the imaging library exported 1,100
# such copies, and the loader searches its symbol tables for names as a program starts (a blank
# page made 200 KB more of them resident). Every module keeps its own copy of such code, which has
# no state: the static variables of an inline function stay shared. Not for a library whose inline
# methods another module compares by address.
#   kelo_keep_inline_methods_inside(<target>)
function(kelo_keep_inline_methods_inside target)
  set_target_properties(${target} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# The C++ runtime searched first after the program itself: most of the names the loader looks up as a
# program starts are the runtime's references to itself, and each one was looked for in every library
# listed before it (a dozen for kelo-bench) first; drawing a blank page with kelo-bench, that was a
# tenth of the instructions run. The other libraries define none of the runtime's names but the
# inline copies of its templates (weak, the same code), so every name binds as before.
#   kelo_search_cxx_runtime_first(<target>)
function(kelo_search_cxx_runtime_first target)
  target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed,-lstdc++,--pop-state")
endfunction()

# The code that a program's usual runs execute, placed together at the start of its text: the
# kernel maps a program's text in blocks of 16 pages around each page it runs, so a few hundred
# kilobytes of functions spread over megabytes make most of the text resident. LIST names the
# functions (their symbols, one a line, or ARCHIVE:OBJECT for an object of an archive built without
# a section for each function; bench/hot_code_profile.py writes it). The target's own
# sources are compiled with a section for each function; a static library linked into it that
# holds listed code needs the same (-ffunction-sections). Only GNU ld reads the placement, and only
# where it links the target; a name that no longer exists places nothing.
#   kelo_order_hot_code(<target> <list>)
function(kelo_order_hot_code target list)
  target_compile_options(${target} PRIVATE -ffunction-sections)
  if(NOT (kelo_linker STREQUAL "default" OR "-fuse-ld=bfd" IN_LIST KELO_PACKED_RELOCS_OPTIONS))
    return()
  endif()
  get_filename_component(list "${list}" ABSOLUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
  file(STRINGS "${list}" names REGEX "^[A-Za-z0-9_.$]+$")
  list(TRANSFORM names PREPEND "    *(.text.")
  list(TRANSFORM names APPEND ")")
  # ARCHIVE:OBJECT, an object of an archive built without function sections: its code whole.
  file(STRINGS "${list}" objects REGEX "^[A-Za-z0-9_.+-]+\\.a:[A-Za-z0-9_.+-]+$")
  list(TRANSFORM objects PREPEND "    *")
  list(TRANSFORM objects APPEND "(.text)")
  list(APPEND names ${objects})
  list(JOIN names "\n" placed)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_hot_code.ld")
  file(CONFIGURE OUTPUT "${script}" CONTENT
       "SECTIONS\n{\n  .text.run_first :\n  {\n${placed}\n  }\n}\nINSERT BEFORE .text;\n" @ONLY)
  target_link_options(${target} PRIVATE "LINKER:-T,${script}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
endfunction()
