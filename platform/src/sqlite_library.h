#pragma once
// SQLite, which holds the registry's hives, opened on the first use of the registry rather than
// linked: the engine's own commands never read the registry, and every process would otherwise
// map and relocate the library at start. The registry store calls it through this table.

#include <sqlite3.h>

#include "platform/system_library.h"

namespace Platform {

#define KELO_SQLITE_FUNCTIONS(X) \
  X(sqlite3_bind_blob64)         \
  X(sqlite3_bind_int64)          \
  X(sqlite3_bind_text64)         \
  X(sqlite3_bind_zeroblob)       \
  X(sqlite3_busy_timeout)        \
  X(sqlite3_changes)             \
  X(sqlite3_close_v2)            \
  X(sqlite3_column_blob)         \
  X(sqlite3_column_bytes)        \
  X(sqlite3_column_int64)        \
  X(sqlite3_column_text)         \
  X(sqlite3_errmsg)              \
  X(sqlite3_errstr)              \
  X(sqlite3_exec)                \
  X(sqlite3_finalize)            \
  X(sqlite3_get_autocommit)      \
  X(sqlite3_open_v2)             \
  X(sqlite3_prepare_v2)          \
  X(sqlite3_step)                \
  X(sqlite3_system_errno)

struct SqliteLibrary {
#define KELO_SQLITE_POINTER(name) decltype(&::name) name = nullptr;
  KELO_SQLITE_FUNCTIONS(KELO_SQLITE_POINTER)
#undef KELO_SQLITE_POINTER
  bool Bind(void* library) { return true KELO_SQLITE_FUNCTIONS(KELO_BIND_SYSTEM_EXPORT); }
};

// The opened library; throws std::runtime_error when it cannot be opened or lacks a function.
const SqliteLibrary& Sqlite();

}  // namespace Platform
