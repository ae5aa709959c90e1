#include "sqlite_library.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/system_library.h"

namespace Platform {

namespace {
constexpr const char* kSqliteLibrary = "libsqlite3.so.0";
}  // namespace

const SqliteLibrary& Sqlite() {
  static const std::optional<SqliteLibrary> loaded = []() -> std::optional<SqliteLibrary> {
    void* library = OpenSystemLibrary(kSqliteLibrary);
    if (!library) return std::nullopt;
    SqliteLibrary table;
    bool complete = true;
#define KELO_SQLITE_BIND(name) complete = BindExport(library, #name, table.name) && complete;
    KELO_SQLITE_FUNCTIONS(KELO_SQLITE_BIND)
#undef KELO_SQLITE_BIND
    if (!complete) return std::nullopt;
    return table;
  }();
  if (!loaded) throw std::runtime_error(std::string("cannot load ") + kSqliteLibrary);
  return *loaded;
}

}  // namespace Platform
