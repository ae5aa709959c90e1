# V8 10.2 from Debian's libnode108 and libnode-dev. They cannot be installed beside the machines'
# Node.js, so scripts/setup-deps unpacks them into one folder (scripts/deps/libnode.sh); the build
# takes its headers and library from there only, never from the system folders, where another
# Node.js may keep headers of a different V8.
#   kelo_v8: the imported library; its headers are SYSTEM. Its users find it through the RUNPATH
#   that CMake gives every program linking an imported library by path: its folder in the build
#   tree, $ORIGIN once installed (the library is installed beside them, core/forms/script).
set(KELO_LIBNODE_ROOT "/opt/kelo/libnode108" CACHE PATH "Folder holding the unpacked libnode108 and libnode-dev")
# A new folder is searched afresh.
if(NOT KELO_LIBNODE_ROOT STREQUAL KELO_LIBNODE_ROOT_SEARCHED)
  unset(KELO_V8_INCLUDE_DIR CACHE)
  unset(KELO_LIBNODE_LIBRARY CACHE)
  set(KELO_LIBNODE_ROOT_SEARCHED "${KELO_LIBNODE_ROOT}" CACHE INTERNAL "")
endif()
find_path(KELO_V8_INCLUDE_DIR v8.h PATHS "${KELO_LIBNODE_ROOT}/usr/include/node" NO_DEFAULT_PATH REQUIRED)
find_library(KELO_LIBNODE_LIBRARY NAMES libnode.so.108 PATHS "${KELO_LIBNODE_ROOT}/usr/lib/x86_64-linux-gnu"
             NO_DEFAULT_PATH REQUIRED)

if(NOT TARGET kelo_v8)
  add_library(kelo_v8 SHARED IMPORTED GLOBAL)
  # The library was built without pointer compression, 31-bit small integers or the sandbox, which
  # is what V8's headers assume when none of their configuration macros is defined: its users define
  # none (the start-up test compares both sides).
  set_target_properties(kelo_v8 PROPERTIES
    IMPORTED_LOCATION "${KELO_LIBNODE_LIBRARY}"
    IMPORTED_SONAME "libnode.so.108"
    INTERFACE_INCLUDE_DIRECTORIES "${KELO_V8_INCLUDE_DIR}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${KELO_V8_INCLUDE_DIR}"
    # V8 has no run-time type information: UBSan's check of dynamic types would need the type
    # information of V8's classes, which the library does not hold.
    INTERFACE_COMPILE_OPTIONS "-fno-sanitize=vptr")
endif()
