# Page archives: a folder of pages packed into one ZIP archive (cmake -E tar --format=zip) and
# compiled into a module as the resource PANEKIT_RESOURCE/<NAME>, which SecureZipStorage reads.
#
#   panekit_add_page_archive(<target> NAMESPACE <ns> FOLDER <dir> NAME <resource name>)
function(panekit_add_page_archive target)
  cmake_parse_arguments(ARG "" "NAMESPACE;FOLDER;NAME" "" ${ARGN})
  file(GLOB_RECURSE pages CONFIGURE_DEPENDS RELATIVE "${ARG_FOLDER}" "${ARG_FOLDER}/*")
  list(SORT pages)
  set(archive "${CMAKE_CURRENT_BINARY_DIR}/${target}_pages/${ARG_NAME}.zip")
  list(TRANSFORM pages PREPEND "${ARG_FOLDER}/" OUTPUT_VARIABLE page_paths)
  add_custom_command(
    OUTPUT "${archive}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/${target}_pages"
    COMMAND ${CMAKE_COMMAND} -E rm -f "${archive}"
    COMMAND ${CMAKE_COMMAND} -E tar cf "${archive}" --format=zip -- ${pages}
    WORKING_DIRECTORY "${ARG_FOLDER}"
    DEPENDS ${page_paths}
    COMMENT "Packing the pages of ${target}"
    VERBATIM)
  kelo_add_resources(${target} NAMESPACE ${ARG_NAMESPACE} GENERATED PANEKIT_RESOURCE "${archive}")
endfunction()
