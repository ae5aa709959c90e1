# The installed layout: the one place that says where the system's files go and how its programs
# find each other.
#
# Every program, the private shared libraries and the resources that the programs load from their
# own folder (the localisation module, Templates/, styles/) are installed together in one program
# folder, <prefix>/lib/kelo-pdf-5, as the build's main/ folder holds them. A program finds the
# others, and its resources, in the folder of the running program (Platform::ProgramFolder), and
# its libraries through the RUNPATH $ORIGIN. The commands that users, menus and desktop entries run
# are links in <prefix>/bin to the programs there; the system resolves a link before it runs the
# program, so the running program's folder is the program folder whichever way it was started.
#
#   kelo_install_program(<target> [COMMAND])  the program in the program folder; COMMAND adds its
#                                             link in <prefix>/bin
#   kelo_install_library(<target>)            a shared library or module of ours, beside them
#   kelo_installed_program(<var> <name>)      the installed path of program <name>, for the
#                                             activation files, units and entries that start it

# The whole system lives under /usr: CUPS runs backends only from its own folder, the desktops read
# /etc/xdg and the package's folders there, the spool is /var/spool. Another prefix may still be
# given on the command line.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install prefix" FORCE)
endif()
include(GNUInstallDirs)

set(KELO_INSTALL_PROGRAM_DIR lib/kelo-pdf-5)
set(KELO_INSTALL_FULL_PROGRAM_DIR ${CMAKE_INSTALL_PREFIX}/${KELO_INSTALL_PROGRAM_DIR})
set(KELO_INSTALL_LIBRARY_DIR ${KELO_INSTALL_PROGRAM_DIR})
# Beside the program that loads them, wherever the folder is.
set(CMAKE_INSTALL_RPATH "\$ORIGIN")
# What the system keeps of its own installation (the record of the virtual printer's queue).
set(KELO_INSTALL_FULL_STATE_DIR ${CMAKE_INSTALL_FULL_LOCALSTATEDIR}/lib/kelo-pdf-5)

# The folder CUPS runs its backends from (cups-config --serverbin), whatever the prefix.
find_program(KELO_CUPS_CONFIG cups-config)
set(kelo_cups_serverbin /usr/lib/cups)
if(KELO_CUPS_CONFIG)
  execute_process(COMMAND ${KELO_CUPS_CONFIG} --serverbin OUTPUT_VARIABLE kelo_cups_serverbin
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE kelo_cups_config_failed)
  if(kelo_cups_config_failed OR NOT kelo_cups_serverbin)
    set(kelo_cups_serverbin /usr/lib/cups)
  endif()
endif()
set(KELO_CUPS_BACKEND_DIR ${kelo_cups_serverbin}/backend CACHE PATH "The folder CUPS runs its backends from")

function(kelo_installed_program var name)
  set(${var} ${KELO_INSTALL_FULL_PROGRAM_DIR}/${name} PARENT_SCOPE)
endfunction()

function(kelo_install_program target)
  cmake_parse_arguments(ARG "COMMAND" "" "" ${ARGN})
  install(TARGETS ${target} RUNTIME DESTINATION ${KELO_INSTALL_PROGRAM_DIR})
  if(ARG_COMMAND)
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
      set(name ${target})
    endif()
    file(RELATIVE_PATH link_target ${CMAKE_INSTALL_FULL_BINDIR} ${KELO_INSTALL_FULL_PROGRAM_DIR}/${name})
    install(CODE "
      set(kelo_link \"\$ENV{DESTDIR}${CMAKE_INSTALL_FULL_BINDIR}/${name}\")
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}${CMAKE_INSTALL_FULL_BINDIR}\")
      file(REMOVE \"\${kelo_link}\")
      file(CREATE_LINK \"${link_target}\" \"\${kelo_link}\" SYMBOLIC)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${kelo_link}\")
      message(STATUS \"Installing link: \${kelo_link} -> ${link_target}\")")
  endif()
endfunction()

function(kelo_install_library target)
  install(TARGETS ${target} LIBRARY DESTINATION ${KELO_INSTALL_LIBRARY_DIR})
endfunction()
