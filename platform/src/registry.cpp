// The operations of Platform::Registry on the hive databases.
#include "platform/registry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "registry_store.h"

namespace Platform::Registry {

namespace {

using Detail::Connection;
using Detail::Statement;
using Detail::StoreError;

// A key path split into its components, with the folded full path of every level.
struct KeyPath {
  std::vector<std::string> names;  // components as written, UTF-8
  std::vector<std::string> levels;  // levels[i]: folded path of components 0..i

  bool IsRoot() const { return names.empty(); }
  std::string Full() const { return levels.empty() ? std::string() : levels.back(); }
  std::string ParentOf(std::size_t level) const { return level == 0 ? std::string() : levels[level - 1]; }
  // Bounds of every folded path strictly below this key: [low, high). '\' is 0x5C and ']' 0x5D.
  std::string Low() const { return IsRoot() ? std::string() : Full() + "\\"; }
  std::string High() const { return IsRoot() ? std::string("\xF8") : Full() + "]"; }
};

// Components are separated by "\"; one trailing "\" is allowed, empty components are not.
KeyPath ParsePath(std::wstring_view path) {
  if (!path.empty() && path.back() == L'\\') path.remove_suffix(1);
  KeyPath parsed;
  if (path.empty()) return parsed;
  std::string folded;
  std::size_t start = 0;
  while (true) {
    std::size_t end = path.find(L'\\', start);
    std::wstring_view component = path.substr(start, end == std::wstring_view::npos ? path.npos : end - start);
    if (component.empty()) {
      throw StoreError{Error::InvalidParameter, "the key path \"" + Detail::ToUtf8(path) + "\" has an empty component"};
    }
    if (!folded.empty()) folded += '\\';
    folded += Detail::Folded(component);
    parsed.names.push_back(Detail::ToUtf8(component));
    parsed.levels.push_back(folded);
    if (end == std::wstring_view::npos) break;
    start = end + 1;
  }
  return parsed;
}

bool KeyExists(Connection& connection, const KeyPath& key) {
  if (key.IsRoot()) return true;
  Statement query(connection, "SELECT 1 FROM keys WHERE lpath = ?1");
  query.BindText(1, key.Full());
  return query.Step();
}

[[noreturn]] void ThrowMissing(const char* what) { throw StoreError{Error::FileNotFound, what}; }

void RequireKey(Connection& connection, const KeyPath& key) {
  if (!KeyExists(connection, key)) ThrowMissing("the key does not exist");
}

void CreatePath(Connection& connection, const KeyPath& key) {
  for (std::size_t level = 0; level < key.names.size(); ++level) {
    Statement insert(connection,
                     "INSERT INTO keys(lpath, lparent, name) VALUES(?1, ?2, ?3) ON CONFLICT(lpath) DO NOTHING");
    insert.BindText(1, key.levels[level]);
    insert.BindText(2, key.ParentOf(level));
    insert.BindText(3, key.names[level]);
    insert.Step();
  }
}

bool HasSubKeys(Connection& connection, const KeyPath& key) {
  Statement query(connection, "SELECT 1 FROM keys WHERE lparent = ?1 LIMIT 1");
  query.BindText(1, key.Full());
  return query.Step();
}

void DeleteBelow(Connection& connection, const KeyPath& key, bool withKey) {
  Statement keys(connection, withKey ? "DELETE FROM keys WHERE lpath = ?1 OR (lpath >= ?2 AND lpath < ?3)"
                                     : "DELETE FROM keys WHERE lpath >= ?2 AND lpath < ?3");
  keys.BindText(1, key.Full());
  keys.BindText(2, key.Low());
  keys.BindText(3, key.High());
  keys.Step();
  Statement values(connection, "DELETE FROM vals WHERE lkey = ?1 OR (lkey >= ?2 AND lkey < ?3)");
  values.BindText(1, key.Full());
  values.BindText(2, key.Low());
  values.BindText(3, key.High());
  values.Step();
}

std::vector<std::wstring> Names(Statement& query) {
  std::vector<std::wstring> names;
  while (query.Step()) names.push_back(Detail::FromUtf8(query.ColumnText(0)));
  return names;
}

// Runs one public operation: finds the hive's connection, holds it for the operation, and turns
// failures into the answer. `work` gets nullptr for a hive whose file does not exist yet when
// `create` is false.
template <class Work>
ErrorCode Run(RootKey root, bool create, Work&& work) {
  try {
    std::shared_ptr<Connection> connection = Detail::Acquire(root, create);
    if (!connection) {
      work(static_cast<Connection*>(nullptr));
    } else {
      std::lock_guard lock(connection->mutex);
      work(connection.get());
    }
    return Detail::Finish(Error::Success);
  } catch (const StoreError& error) {
    return Detail::Finish(error.code, error.detail);
  } catch (const std::bad_alloc&) {
    return Detail::Finish(Error::NotEnoughMemory, "out of memory");
  } catch (const std::filesystem::filesystem_error& error) {
    return Detail::Finish(FromErrno(error.code().value()), error.what());
  }
}

}  // namespace

ErrorCode OpenKey(RootKey root, std::wstring_view path) {
  return Run(root, false, [&](Connection* connection) {
    KeyPath key = ParsePath(path);
    if (key.IsRoot()) return;
    if (!connection) ThrowMissing("the key does not exist");
    Detail::InTransaction(*connection, false, [&] { RequireKey(*connection, key); });
  });
}

ErrorCode CreateKey(RootKey root, std::wstring_view path) {
  return Run(root, true, [&](Connection* connection) {
    KeyPath key = ParsePath(path);
    Detail::InTransaction(*connection, true, [&] { CreatePath(*connection, key); });
  });
}

ErrorCode QueryValue(RootKey root, std::wstring_view path, std::wstring_view name, Value& value) {
  return Run(root, false, [&](Connection* connection) {
    KeyPath key = ParsePath(path);
    if (!connection) ThrowMissing(key.IsRoot() ? "the value does not exist" : "the key does not exist");
    Detail::InTransaction(*connection, false, [&] {
      RequireKey(*connection, key);
      Statement query(*connection, "SELECT type, data FROM vals WHERE lkey = ?1 AND lname = ?2");
      query.BindText(1, key.Full());
      query.BindText(2, Detail::Folded(name));
      if (!query.Step()) ThrowMissing("the value does not exist");
      value.type = static_cast<ValueType>(static_cast<std::uint32_t>(query.ColumnInt(0)));
      value.data = query.ColumnBlob(1);
    });
  });
}

ErrorCode SetValue(RootKey root, std::wstring_view path, std::wstring_view name, ValueType type, std::string_view data,
                   TypeRule rule) {
  return Run(root, true, [&](Connection* connection) {
    KeyPath key = ParsePath(path);
    std::string folded = Detail::Folded(name);
    Detail::InTransaction(*connection, true, [&] {
      if (rule == TypeRule::KeepStoredType) {
        Statement query(*connection, "SELECT type FROM vals WHERE lkey = ?1 AND lname = ?2");
        query.BindText(1, key.Full());
        query.BindText(2, folded);
        if (query.Step() && query.ColumnInt(0) != static_cast<std::int64_t>(type)) {
          throw StoreError{Error::InvalidAccess, "the value is stored with another type"};
        }
      }
      CreatePath(*connection, key);
      Statement upsert(*connection,
                       "INSERT INTO vals(lkey, lname, name, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
                       "ON CONFLICT(lkey, lname) DO UPDATE SET type = excluded.type, data = excluded.data");
      upsert.BindText(1, key.Full());
      upsert.BindText(2, folded);
      upsert.BindText(3, Detail::ToUtf8(name));
      upsert.BindInt(4, static_cast<std::int64_t>(type));
      upsert.BindBlob(5, data);
      upsert.Step();
    });
  });
}

ErrorCode DeleteValue(RootKey root, std::wstring_view path, std::wstring_view name) {
  return Run(root, false, [&](Connection* connection) {
    KeyPath key = ParsePath(path);
    if (!connection) ThrowMissing(key.IsRoot() ? "the value does not exist" : "the key does not exist");
    Detail::InTransaction(*connection, true, [&] {
      RequireKey(*connection, key);
      Statement remove(*connection, "DELETE FROM vals WHERE lkey = ?1 AND lname = ?2");
      remove.BindText(1, key.Full());
      remove.BindText(2, Detail::Folded(name));
      remove.Step();
      if (Sqlite().sqlite3_changes(connection->db) == 0) ThrowMissing("the value does not exist");
    });
  });
}

ErrorCode DeleteKey(RootKey root, std::wstring_view path) {
  return Run(root, false, [&](Connection* connection) {
    KeyPath key = ParsePath(path);
    if (key.IsRoot()) throw StoreError{Error::AccessDenied, "the root of a hive cannot be deleted"};
    if (!connection) ThrowMissing("the key does not exist");
    Detail::InTransaction(*connection, true, [&] {
      RequireKey(*connection, key);
      if (HasSubKeys(*connection, key)) throw StoreError{Error::AccessDenied, "the key has sub-keys"};
      DeleteBelow(*connection, key, true);
    });
  });
}

ErrorCode DeleteTree(RootKey root, std::wstring_view path) {
  return Run(root, false, [&](Connection* connection) {
    KeyPath key = ParsePath(path);
    if (key.IsRoot()) throw StoreError{Error::AccessDenied, "the root of a hive cannot be deleted"};
    if (!connection) ThrowMissing("the key does not exist");
    Detail::InTransaction(*connection, true, [&] {
      RequireKey(*connection, key);
      DeleteBelow(*connection, key, true);
    });
  });
}

ErrorCode ClearKey(RootKey root, std::wstring_view path) {
  return Run(root, false, [&](Connection* connection) {
    KeyPath key = ParsePath(path);
    if (!connection) {
      if (key.IsRoot()) return;
      ThrowMissing("the key does not exist");
    }
    Detail::InTransaction(*connection, true, [&] {
      RequireKey(*connection, key);
      DeleteBelow(*connection, key, false);
    });
  });
}

namespace {
// Names listed by `sql` (one text parameter: the key's folded path) under an existing key.
ErrorCode EnumNames(RootKey root, std::wstring_view path, const char* sql, std::vector<std::wstring>& names) {
  return Run(root, false, [&](Connection* connection) {
    KeyPath key = ParsePath(path);
    if (!connection) {
      if (!key.IsRoot()) ThrowMissing("the key does not exist");
      names.clear();
      return;
    }
    Detail::InTransaction(*connection, false, [&] {
      RequireKey(*connection, key);
      Statement query(*connection, sql);
      query.BindText(1, key.Full());
      names = Names(query);
    });
  });
}
}  // namespace

ErrorCode EnumSubKeys(RootKey root, std::wstring_view path, std::vector<std::wstring>& names) {
  return EnumNames(root, path, "SELECT name FROM keys WHERE lparent = ?1 ORDER BY lpath", names);
}

ErrorCode EnumValues(RootKey root, std::wstring_view path, std::vector<std::wstring>& names) {
  return EnumNames(root, path, "SELECT name FROM vals WHERE lkey = ?1 ORDER BY rowid", names);
}

ErrorCode SetKeyFullAccess(RootKey root, std::wstring_view path) {
  // The files come first: a store that lost its permissions could not be opened to look for the key.
  try {
    const std::filesystem::path file = StoreFile(root);
    struct stat info {};
    if (stat(file.c_str(), &info) == 0) {
      auto grant = [](const std::filesystem::path& target, mode_t mode, bool mustExist) {
        if (chmod(target.c_str(), mode) != 0 && (mustExist || errno != ENOENT)) {
          throw StoreError{FromErrno(errno),
                           "cannot change the access of " + target.string() + ": " + std::strerror(errno)};
        }
      };
      grant(file.parent_path(), 0700, true);
      grant(file, 0600, true);
      grant(file.string() + "-wal", 0600, false);
      grant(file.string() + "-shm", 0600, false);
    }
  } catch (const StoreError& error) {
    return Detail::Finish(error.code, error.detail);
  }
  return OpenKey(root, path);
}

}  // namespace Platform::Registry
