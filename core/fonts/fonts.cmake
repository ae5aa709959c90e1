# Fonts: the "ENCODINGS" resources made at build time from the text tables in
# fonts/encodings/data, and FreeType for the font programs.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(Freetype REQUIRED)

set(encoding_data ${CMAKE_CURRENT_SOURCE_DIR}/fonts/encodings/data)
set(encoding_tables AdobeStandardEncoding AdobeExpertEncoding AdobeLatin1Encoding AppleRomanEncoding MSSymbolEncoding
                    SJISEncoding GB2312Encoding Big5Encoding WansungEncoding JohabEncoding)
set(encoding_sources ${encoding_data}/glyphlist.txt)
set(encoding_outputs ${CMAKE_CURRENT_BINARY_DIR}/encodings/AdobeSingleGlyphList.bin)
foreach(table IN LISTS encoding_tables)
  list(APPEND encoding_sources ${encoding_data}/${table}.txt)
  list(APPEND encoding_outputs ${CMAKE_CURRENT_BINARY_DIR}/encodings/${table}.bin)
endforeach()
add_custom_command(
  OUTPUT ${encoding_outputs}
  COMMAND Python3::Interpreter ${encoding_data}/build_encodings.py ${CMAKE_CURRENT_BINARY_DIR}/encodings ${encoding_sources}
  DEPENDS ${encoding_sources} ${encoding_data}/build_encodings.py
  COMMENT "Building the encoding tables and the glyph list"
  VERBATIM)
kelo_add_resources(kelo_core NAMESPACE Core GENERATED ENCODINGS ${encoding_outputs})

target_link_libraries(kelo_core PUBLIC Graphics PRIVATE Freetype::Freetype)

if(TARGET kelo_core_tests)
  target_link_libraries(kelo_core_tests PRIVATE Freetype::Freetype)
  # The font tests compare with what fontTools reads: the first Python that has it.
  set(fonttools_python "")
  foreach(candidate /usr/bin/python3 ${Python3_EXECUTABLE})
    execute_process(COMMAND ${candidate} -c "import fontTools" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
      set(fonttools_python ${candidate})
      break()
    endif()
  endforeach()
  target_compile_definitions(kelo_core_tests PRIVATE KELO_FONTTOOLS_PYTHON="${fonttools_python}")
endif()

# The standard-font records, generated from the vendored core-14 AFM files.
set(standard14_afm ${CMAKE_CURRENT_SOURCE_DIR}/fonts/standard14/data/afm)
set(standard14_generator ${CMAKE_CURRENT_SOURCE_DIR}/fonts/standard14/data/build_standard14.py)
file(GLOB standard14_afm_files CONFIGURE_DEPENDS ${standard14_afm}/*.afm)
set(standard14_output ${CMAKE_CURRENT_BINARY_DIR}/standard14/standard_font_data.cpp)
add_custom_command(
  OUTPUT ${standard14_output}
  COMMAND Python3::Interpreter ${standard14_generator} ${standard14_output} ${standard14_afm}
  DEPENDS ${standard14_afm_files} ${standard14_generator}
  COMMENT "Building the standard-font metric records"
  VERBATIM)
target_sources(kelo_core PRIVATE ${standard14_output})
