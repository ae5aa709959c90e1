#include "registry_store.h"

#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/unicode_library.h"

namespace Platform::Registry {

namespace {

// Marks a database as one of our hive files ("KP5R").
constexpr std::int64_t kApplicationId = 0x4B503552;
constexpr int kBusyTimeoutMs = 10000;

constexpr const char* kSchema =
    "CREATE TABLE keys("
    "  lpath TEXT PRIMARY KEY NOT NULL,"  // folded full path
    "  lparent TEXT NOT NULL,"  // folded path of the parent, '' below the root
    "  name TEXT NOT NULL"  // last component as first written
    ") WITHOUT ROWID;"
    "CREATE INDEX keys_by_parent ON keys(lparent, lpath);"
    "CREATE TABLE vals("
    "  lkey TEXT NOT NULL,"  // folded path of the key, '' for the root
    "  lname TEXT NOT NULL,"  // folded value name
    "  name TEXT NOT NULL,"  // value name as first written
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  UNIQUE(lkey, lname));";

thread_local std::string lastDetail;

const char* HiveFileName(RootKey root) {
  switch (root) {
    case RootKey::CurrentUser: return "current-user.db";
    case RootKey::LocalMachine: return "local-machine.db";
    case RootKey::ClassesRoot: return "classes-root.db";
    case RootKey::Users: return "users.db";
  }
  return "unknown.db";
}

std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::filesystem::path HomeFolder() {
  std::string home = NonEmptyEnv("HOME");
  if (!home.empty()) return home;
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

Detail::StoreError ErrnoError(int err, const std::string& what, const std::filesystem::path& path) {
  return {FromErrno(err), what + " " + path.string() + ": " + std::strerror(err)};
}

// Creates an empty store file readable by the user only; an existing one is kept.
void EnsureStoreFile(const std::filesystem::path& file) {
  Detail::EnsureFolder(file.parent_path());
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    close(fd);
  } else if (errno != EEXIST) {
    throw ErrnoError(errno, "cannot create the settings store", file);
  }
}

ErrorCode FromSqlite(int rc, int systemErrno) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return Error::Success;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Error::Busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return Error::AccessDenied;
    case SQLITE_CANTOPEN: return systemErrno ? FromErrno(systemErrno) : Error::AccessDenied;
    case SQLITE_NOMEM: return Error::NotEnoughMemory;
    case SQLITE_FULL: return Error::DiskFull;
    case SQLITE_TOOBIG: return Error::InvalidParameter;
    case SQLITE_IOERR: return systemErrno == ENOSPC ? Error::DiskFull : Error::RegistryIoFailed;
    // Our statements are fixed, so a statement that does not fit the file means the file is not
    // (or no longer) a sound hive database.
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT: return Error::BadDatabase;
    default: return Error::RegistryIoFailed;
  }
}

std::int64_t ReadApplicationId(Detail::Connection& connection) {
  Detail::Statement pragma(connection, "PRAGMA application_id");
  return pragma.Step() ? pragma.ColumnInt(0) : 0;
}

bool HasTables(Detail::Connection& connection) {
  Detail::Statement query(connection, "SELECT count(*) FROM sqlite_master");
  return query.Step() && query.ColumnInt(0) > 0;
}

[[noreturn]] void ThrowForeign(const Detail::Connection& connection) {
  throw Detail::StoreError{Error::BadDatabase,
                           "settings store " + connection.file.string() + ": the file is a database of another kind"};
}

// Opens the hive file, switches it to WAL and lays out the tables of a new store. Reading the
// header first means a file that is not ours is reported and left exactly as it was.
std::shared_ptr<Detail::Connection> OpenStore(const std::filesystem::path& file, const struct stat& info) {
  auto connection = std::make_shared<Detail::Connection>();
  connection->file = file;
  connection->device = info.st_dev;
  connection->inode = info.st_ino;
  connection->owner = getpid();
  int rc =
      Sqlite().sqlite3_open_v2(file.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
  if (rc != SQLITE_OK) {
    if (!connection->db) throw std::bad_alloc();
    Detail::ThrowSqlite(*connection, rc);
  }
  Sqlite().sqlite3_busy_timeout(connection->db, kBusyTimeoutMs);

  std::int64_t id = ReadApplicationId(*connection);
  if (id != kApplicationId && (id != 0 || HasTables(*connection))) ThrowForeign(*connection);
  Detail::Execute(*connection, "PRAGMA journal_mode=WAL");
  Detail::Execute(*connection, "PRAGMA synchronous=FULL");
  if (id == 0) {
    Detail::InTransaction(*connection, true, [&] {
      // Another process may have laid out the store while we waited for the write lock.
      std::int64_t now = ReadApplicationId(*connection);
      if (now == kApplicationId) return;
      if (now != 0 || HasTables(*connection)) ThrowForeign(*connection);
      Detail::Execute(*connection, kSchema);
      Detail::Execute(*connection, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
      Detail::Execute(*connection, "PRAGMA user_version=1");
    });
  }
  return connection;
}

std::mutex cacheMutex;
std::array<std::shared_ptr<Detail::Connection>, 4> cache;

// A fork waits until no operation is inside a hive, so the child never inherits a half-done
// transaction or a locked mutex; the child then opens its own connections.
void LockForFork() {
  cacheMutex.lock();
  for (auto& slot : cache) {
    if (slot) slot->mutex.lock();
  }
}

void UnlockAfterFork() {
  for (auto& slot : cache) {
    if (slot) slot->mutex.unlock();
  }
  cacheMutex.unlock();
}

std::once_flag forkHandlersInstalled;

}  // namespace

std::filesystem::path StoreFolder() {
  std::string own = NonEmptyEnv("KELO_PDF_HOME");
  if (!own.empty()) return std::filesystem::absolute(own);
  std::string config = NonEmptyEnv("XDG_CONFIG_HOME");
  // Relative values are invalid by the base-directory rules and ignored.
  if (!config.empty() && config.front() == '/') return std::filesystem::path(config) / "kelo-pdf-5";
  return HomeFolder() / ".config" / "kelo-pdf-5";
}

std::filesystem::path StoreFile(RootKey root) { return StoreFolder() / HiveFileName(root); }

std::string LastErrorDetail() { return lastDetail; }

namespace Detail {

void EnsureFolder(const std::filesystem::path& folder) {
  std::filesystem::path partial;
  for (const auto& part : folder) {
    partial /= part;
    if (partial == partial.root_path()) continue;
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      throw ErrnoError(errno, "cannot create the settings folder", partial);
    }
  }
}

Connection::~Connection() {
  // In a forked child this closes only the child's copy: the parent's locks are its own and
  // its shared lock on the file keeps the write-ahead log in place.
  if (db) Sqlite().sqlite3_close_v2(db);
}

std::shared_ptr<Connection> Acquire(RootKey root, bool create) {
  std::call_once(forkHandlersInstalled, [] { pthread_atfork(LockForFork, UnlockAfterFork, UnlockAfterFork); });
  const std::filesystem::path file = StoreFile(root);
  if (file.is_relative()) throw StoreError{Error::PathNotFound, "no home folder for the settings store"};

  std::lock_guard lock(cacheMutex);
  auto& slot = cache.at(static_cast<std::size_t>(root));
  struct stat info {};
  bool exists = stat(file.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) throw ErrnoError(errno, "cannot reach the settings store", file);
  if (slot && slot->owner == getpid() && slot->file == file && exists && slot->device == info.st_dev &&
      slot->inode == info.st_ino) {
    return slot;
  }
  // The folder changed, the file was replaced or removed, or we are a forked child.
  slot.reset();
  if (!exists) {
    if (!create) return nullptr;
    EnsureStoreFile(file);
    if (stat(file.c_str(), &info) != 0) throw ErrnoError(errno, "cannot reach the settings store", file);
  }
  slot = OpenStore(file, info);
  return slot;
}

void ThrowSqlite(const Connection& connection, int rc) {
  int systemErrno = connection.db ? Sqlite().sqlite3_system_errno(connection.db) : 0;
  const char* words = connection.db ? Sqlite().sqlite3_errmsg(connection.db) : Sqlite().sqlite3_errstr(rc);
  throw StoreError{FromSqlite(rc, systemErrno), "settings store " + connection.file.string() + ": " + words};
}

Statement::Statement(Connection& connection, const char* sql) : connection_(connection) {
  int rc = Sqlite().sqlite3_prepare_v2(connection.db, sql, -1, &stmt_, nullptr);
  if (rc != SQLITE_OK) ThrowSqlite(connection_, rc);
}

Statement::~Statement() { Sqlite().sqlite3_finalize(stmt_); }

void Statement::BindText(int index, std::string_view text) {
  int rc = Sqlite().sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) ThrowSqlite(connection_, rc);
}

void Statement::BindBlob(int index, std::string_view bytes) {
  // A null pointer would bind SQL NULL; an empty value is a zero-length blob.
  int rc = bytes.empty() ? Sqlite().sqlite3_bind_zeroblob(stmt_, index, 0)
                         : Sqlite().sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) ThrowSqlite(connection_, rc);
}

void Statement::BindInt(int index, std::int64_t number) {
  int rc = Sqlite().sqlite3_bind_int64(stmt_, index, number);
  if (rc != SQLITE_OK) ThrowSqlite(connection_, rc);
}

bool Statement::Step() {
  int rc = Sqlite().sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  ThrowSqlite(connection_, rc);
}

std::string Statement::ColumnText(int index) {
  const auto* text = Sqlite().sqlite3_column_text(stmt_, index);
  int size = Sqlite().sqlite3_column_bytes(stmt_, index);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

std::string Statement::ColumnBlob(int index) {
  const void* bytes = Sqlite().sqlite3_column_blob(stmt_, index);
  int size = Sqlite().sqlite3_column_bytes(stmt_, index);
  return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size)) : std::string();
}

std::int64_t Statement::ColumnInt(int index) { return Sqlite().sqlite3_column_int64(stmt_, index); }

void Execute(Connection& connection, const char* sql) {
  int rc = Sqlite().sqlite3_exec(connection.db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) ThrowSqlite(connection, rc);
}

std::string Folded(std::wstring_view text) {
  std::wstring folded;
  folded.reserve(text.size());
  const UnicodeLibrary& icu = Unicode();
  for (wchar_t c : text) {
    auto point = static_cast<UChar32>(c);
    folded.push_back(
        static_cast<wchar_t>(point >= 0 && point <= 0x10FFFF ? icu.u_foldCase(point, U_FOLD_CASE_DEFAULT) : point));
  }
  return ToUtf8(folded);
}

ErrorCode Finish(ErrorCode code, std::string detail) {
  SetLastError(code);
  lastDetail = std::move(detail);
  return code;
}

}  // namespace Detail
}  // namespace Platform::Registry
