# Document JavaScript in two targets and a process, so that only the script process maps V8:
#   kelo_script         what the program knows of scripts without V8: whether a document has any,
#                       the field events and their order, the interface of a document's scripts and
#                       the script process's client (script_process.h).
#   kelo_script_engine  the script engine and the host objects over V8 (cmake/KeloV8.cmake), linked
#                       by the script process, the tests and the benchmarks that run scripts themselves.
#   kelo-script-host    the program's script process (script_process.h): the engine in a process of
#                       its own, for every document's scripts.
include(KeloV8)
set(script_sources ${CMAKE_CURRENT_LIST_DIR}/document_level_scripts.cpp ${CMAKE_CURRENT_LIST_DIR}/document_scripts.cpp
                   ${CMAKE_CURRENT_LIST_DIR}/form_event_raiser.cpp ${CMAKE_CURRENT_LIST_DIR}/script_presence.cpp
                   ${CMAKE_CURRENT_LIST_DIR}/script_channel.cpp ${CMAKE_CURRENT_LIST_DIR}/script_process.cpp
                   ${CMAKE_CURRENT_LIST_DIR}/process_document_scripts.cpp ${CMAKE_CURRENT_LIST_DIR}/script_document_host.cpp
                   ${CMAKE_CURRENT_LIST_DIR}/script_field.cpp ${CMAKE_CURRENT_LIST_DIR}/form_script_field.cpp
                   ${CMAKE_CURRENT_LIST_DIR}/widget_text_color.cpp)
add_library(kelo_script STATIC ${script_sources})
kelo_library_build_settings(kelo_script)
target_link_libraries(kelo_script PUBLIC kelo_core PRIVATE kelo_platform kelo_common kelo_build_flags)

file(GLOB script_engine_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(REMOVE_ITEM script_engine_sources ${script_sources})
add_library(kelo_script_engine STATIC ${script_engine_sources})
kelo_library_build_settings(kelo_script_engine)
# Kept out of batches: their file-local names would reach a neighbour (scripts/check-unity).
kelo_unity_skip(${CMAKE_CURRENT_LIST_DIR}/doc_object.cpp ${CMAKE_CURRENT_LIST_DIR}/field_object.cpp
                ${CMAKE_CURRENT_LIST_DIR}/util_object.cpp ${CMAKE_CURRENT_LIST_DIR}/widget_text_color.cpp)
# V8 is built without run-time type information: a class derived from one of its own cannot have it.
# The shared precompiled header is made with it, so that file parses its headers itself.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/capped_allocator.cpp PROPERTIES COMPILE_OPTIONS -fno-rtti
                            SKIP_PRECOMPILE_HEADERS ON)
# V8's headers stay inside: the benchmarks reach the engine through engine_control.h and
# engine_document_scripts.h, and only link the library.
target_link_libraries(kelo_script_engine PUBLIC kelo_script kelo_core PRIVATE kelo_v8 kelo_build_flags)
# The form-support script every document context runs first.
kelo_add_resources(kelo_script_engine NAMESPACE ScriptModule FOLDER ${CMAKE_CURRENT_LIST_DIR}/resources)

# Debian's libnode108 cannot be installed beside other Node.js packages: the installed script
# process takes the copy the build linked from its own folder.
install(FILES ${KELO_LIBNODE_LIBRARY} DESTINATION ${KELO_INSTALL_LIBRARY_DIR})

# The script process, built beside the script tests and copied beside the program (main/CMakeLists.txt).
add_executable(kelo-script-host ${CMAKE_CURRENT_LIST_DIR}/host/script_host_main.cpp)
target_link_libraries(kelo-script-host PRIVATE kelo_script_engine kelo_script kelo_core kelo_common kelo_platform
                                               kelo_build_flags)
kelo_install_program(kelo-script-host)

kelo_add_tests(kelo_script_tests ${CMAKE_CURRENT_LIST_DIR} LINK kelo_script_engine kelo_v8 kelo_testing)
if(TARGET kelo_script_tests)
  # The start-up test compares the V8 configuration the library was built with to ours.
  target_compile_definitions(kelo_script_tests PRIVATE KELO_V8_CONFIG="${KELO_V8_INCLUDE_DIR}/config.gypi")
  add_dependencies(kelo_script_tests kelo-script-host)
endif()
