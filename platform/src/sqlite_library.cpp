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
  static const std::optional<SqliteLibrary> loaded = LoadSystemLibrary<SqliteLibrary>(kSqliteLibrary);
  if (!loaded) throw std::runtime_error(std::string("cannot load ") + kSqliteLibrary);
  return *loaded;
}

}  // namespace Platform
