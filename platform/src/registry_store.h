#pragma once
// The hive databases behind Platform::Registry: where they live, one cached connection per hive
// and process, statements, transactions, and the mapping of SQLite failures to Windows numbers.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "sqlite_library.h"

namespace Platform::Registry::Detail {

// A failure inside an operation; the public functions turn it into their answer.
struct StoreError {
  ErrorCode code;
  std::string detail;
};

// One open hive database. Used by one operation at a time (`mutex`).
struct Connection {
  sqlite3* db = nullptr;
  std::filesystem::path file;
  dev_t device = 0;
  ino_t inode = 0;
  pid_t owner = 0;  // the process that opened it; a forked child opens its own
  std::mutex mutex;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();
};

// The hive's connection for the store folder the environment names now. With `create` false a
// missing store file gives nullptr (an empty hive) and nothing is created on disk.
std::shared_ptr<Connection> Acquire(RootKey root, bool create);

// Throws StoreError for an SQLite result code, naming the store file and SQLite's words.
[[noreturn]] void ThrowSqlite(const Connection& connection, int rc);

class Statement {
 public:
  Statement(Connection& connection, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void BindText(int index, std::string_view text);
  void BindBlob(int index, std::string_view bytes);
  void BindInt(int index, std::int64_t number);
  // True while there is a row to read; throws StoreError on failure.
  bool Step();
  std::string ColumnText(int index);
  std::string ColumnBlob(int index);
  std::int64_t ColumnInt(int index);

 private:
  Connection& connection_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs one SQL text with no result rows; throws StoreError on failure.
void Execute(Connection& connection, const char* sql);

// Runs `work` inside one transaction: BEGIN IMMEDIATE for writes, a plain BEGIN (one consistent
// snapshot) for reads. Commits when `work` returns, rolls back when it throws.
template <class Work>
void InTransaction(Connection& connection, bool write, Work&& work) {
  Execute(connection, write ? "BEGIN IMMEDIATE" : "BEGIN");
  try {
    work();
    Execute(connection, "COMMIT");
  } catch (...) {
    if (!Sqlite().sqlite3_get_autocommit(connection.db))
      Sqlite().sqlite3_exec(connection.db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// Creates every missing folder down to `folder`, each readable by the user only.
void EnsureFolder(const std::filesystem::path& folder);

// UTF-8 of a wide text; code units that are no Unicode scalar value become U+FFFD.
std::string ToUtf8(std::wstring_view text);
// Wide text of UTF-8; malformed sequences become U+FFFD.
std::wstring FromUtf8(std::string_view text);

// Key and value names as stored for lookup: simple Unicode case folding, then UTF-8.
std::string Folded(std::wstring_view text);

// Records the outcome of a public call as the thread's last error and detail.
ErrorCode Finish(ErrorCode code, std::string detail = {});

}  // namespace Platform::Registry::Detail
