# Document JavaScript: the script engine and the host objects over V8 (cmake/KeloV8.cmake), a
# library of its own so that only the programs that run scripts load libnode.
include(KeloV8)
file(GLOB script_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(kelo_script STATIC ${script_sources})
kelo_library_build_settings(kelo_script)
# Kept out of batches: their file-local names would reach a neighbour (scripts/check-unity).
kelo_unity_skip(${CMAKE_CURRENT_LIST_DIR}/doc_object.cpp ${CMAKE_CURRENT_LIST_DIR}/field_object.cpp
                ${CMAKE_CURRENT_LIST_DIR}/util_object.cpp ${CMAKE_CURRENT_LIST_DIR}/widget_text_color.cpp)
# V8 is built without run-time type information: a class derived from one of its own cannot have it.
# The shared precompiled header is made with it, so that file parses its headers itself.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/capped_allocator.cpp PROPERTIES COMPILE_OPTIONS -fno-rtti
                            SKIP_PRECOMPILE_HEADERS ON)
# V8's headers stay inside: the program and the benchmark reach the engine through engine_control.h
# and document_scripts.h, and only link the library.
target_link_libraries(kelo_script PUBLIC kelo_core PRIVATE kelo_v8 kelo_build_flags)
# Debian's libnode108 cannot be installed beside other Node.js packages: the installed programs
# that run scripts take the copy the build linked from their own folder.
install(FILES ${KELO_LIBNODE_LIBRARY} DESTINATION ${KELO_INSTALL_LIBRARY_DIR})
# The form-support script every document context runs first.
kelo_add_resources(kelo_script NAMESPACE ScriptModule FOLDER ${CMAKE_CURRENT_LIST_DIR}/resources)

kelo_add_tests(kelo_script_tests ${CMAKE_CURRENT_LIST_DIR} LINK kelo_script kelo_v8 kelo_testing)
if(TARGET kelo_script_tests)
  # The start-up test compares the V8 configuration the library was built with to ours.
  target_compile_definitions(kelo_script_tests PRIVATE KELO_V8_CONFIG="${KELO_V8_INCLUDE_DIR}/config.gypi")
endif()
