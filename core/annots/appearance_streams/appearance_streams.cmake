# The built-in drawings (standard stamps, note icons): made at build time by a small generator
# that draws them and turns the lettering of DejaVu Sans Bold (fonts-dejavu-core) into paths.
find_file(KELO_STAMP_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
add_executable(predefined_drawings_generator
  ${CMAKE_CURRENT_SOURCE_DIR}/annots/appearance_streams/generator/predefined_drawings_generator.cpp)
target_include_directories(predefined_drawings_generator PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(predefined_drawings_generator PRIVATE kelo_build_flags Freetype::Freetype ZLIB::ZLIB)

set(predefined_drawings_output ${CMAKE_CURRENT_BINARY_DIR}/appearance_streams/predefined_drawing_data.cpp)
add_custom_command(
  OUTPUT ${predefined_drawings_output}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/appearance_streams
  COMMAND predefined_drawings_generator ${KELO_STAMP_FONT} ${predefined_drawings_output}
  DEPENDS predefined_drawings_generator ${KELO_STAMP_FONT}
  COMMENT "Drawing the standard stamps and note icons"
  VERBATIM)
target_sources(kelo_core PRIVATE ${predefined_drawings_output})
