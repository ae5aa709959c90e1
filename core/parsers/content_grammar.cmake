# The content-stream grammar: ANTLR 3 generates its lexer and parser into the build tree at build
# time; they compile as C++ (their actions call our classes) with their warnings off and link the
# ANTLR 3 C runtime.
find_program(ANTLR3_TOOL antlr3 REQUIRED)
find_path(ANTLR3C_INCLUDE_DIR antlr3.h REQUIRED)
find_library(ANTLR3C_LIBRARY antlr3c REQUIRED)

set(content_grammar ${CMAKE_CURRENT_SOURCE_DIR}/parsers/ContentStream.g)
set(content_generated_dir ${CMAKE_CURRENT_BINARY_DIR}/parsers)
set(content_generated
    ${content_generated_dir}/ContentStreamLexer.c ${content_generated_dir}/ContentStreamLexer.h
    ${content_generated_dir}/ContentStreamParser.c ${content_generated_dir}/ContentStreamParser.h)
add_custom_command(
  OUTPUT ${content_generated}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${content_generated_dir}
  # -fo writes the files flat into the folder; the wrapper drops the packaged templates' noise.
  COMMAND ${CMAKE_COMMAND} -DANTLR3_TOOL=${ANTLR3_TOOL} -DOUTPUT_DIR=${content_generated_dir}
          -DGRAMMAR=${content_grammar} -P ${CMAKE_CURRENT_SOURCE_DIR}/parsers/run_antlr3.cmake
  DEPENDS ${content_grammar} ${CMAKE_CURRENT_SOURCE_DIR}/parsers/run_antlr3.cmake
  COMMENT "Generating the content-stream lexer and parser"
  VERBATIM)
set_source_files_properties(${content_generated_dir}/ContentStreamLexer.c ${content_generated_dir}/ContentStreamParser.c
                            PROPERTIES LANGUAGE CXX COMPILE_OPTIONS "-w" SKIP_PRECOMPILE_HEADERS ON)
target_sources(kelo_core PRIVATE ${content_generated})
target_include_directories(kelo_core PUBLIC ${ANTLR3C_INCLUDE_DIR} PRIVATE ${content_generated_dir})
target_link_libraries(kelo_core PUBLIC ${ANTLR3C_LIBRARY})
