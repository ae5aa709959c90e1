#pragma once
// A hierarchical, typed settings store in place of the Windows registry.
//
// Each root key (hive) is one SQLite database file in the store folder: $KELO_PDF_HOME when set,
// else $XDG_CONFIG_HOME/kelo-pdf-5, else ~/.config/kelo-pdf-5. Keys are backslash-separated
// paths below a root key and compare without regard to case; enumeration gives names as they
// were first written. Every write is one transaction, so several processes can share a store.
//
// Every function answers a Windows error number (0 on success) and leaves it as the thread's
// last error: FileNotFound (2) for a missing key or value, AccessDenied (5) when the store may
// not be written or a key that still has sub-keys is deleted, InvalidAccess (12) when a value of
// another type is in the way, InvalidParameter (87) for a malformed path, BadDatabase (1009)
// when a store file is not a settings database, Busy (170) when another process holds the store
// longer than the busy time-out. LastErrorDetail() then says what went wrong and where.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_code.h"

namespace Platform::Registry {

enum class RootKey : std::uint8_t { CurrentUser, LocalMachine, ClassesRoot, Users };

// Value types with their Windows numbers.
enum class ValueType : std::uint32_t {
  None = 0,
  String = 1,
  ExpandString = 2,
  Binary = 3,
  Dword = 4,
  MultiString = 7,
};

struct Value {
  ValueType type = ValueType::None;
  // Raw bytes. String kinds hold UTF-8 text ending in a NUL (see StringData), a Dword four
  // bytes in little-endian order.
  std::string data;
};

// What a write does when the value exists with another type.
enum class TypeRule : std::uint8_t {
  Replace,  // the new type replaces the old one
  KeepStoredType,  // the write is refused with InvalidAccess (12) and nothing changes
};

// 0 when the key exists, FileNotFound when it does not. The root of a hive always exists.
ErrorCode OpenKey(RootKey root, std::wstring_view path);

// Creates the key and any missing keys above it; an existing key is no error.
ErrorCode CreateKey(RootKey root, std::wstring_view path);

// Reads a value's type and data. A missing key or value gives FileNotFound.
ErrorCode QueryValue(RootKey root, std::wstring_view path, std::wstring_view name, Value& value);

// Writes a value, creating the key and any missing keys above it, in one transaction.
// The empty name is the key's default value.
ErrorCode SetValue(RootKey root, std::wstring_view path, std::wstring_view name, ValueType type, std::string_view data,
                   TypeRule rule = TypeRule::Replace);

// Deletes one value. A missing key or value gives FileNotFound.
ErrorCode DeleteValue(RootKey root, std::wstring_view path, std::wstring_view name);

// Deletes a key with its values. A key with sub-keys is refused with AccessDenied, a missing key
// gives FileNotFound, and the root of a hive cannot be deleted (AccessDenied).
ErrorCode DeleteKey(RootKey root, std::wstring_view path);

// Deletes a key with all keys and values below it, in one transaction. A missing key gives
// FileNotFound; the root of a hive cannot be deleted (AccessDenied).
ErrorCode DeleteTree(RootKey root, std::wstring_view path);

// Deletes every key and value below the key, keeping the key itself. A missing key gives
// FileNotFound.
ErrorCode ClearKey(RootKey root, std::wstring_view path);

// Names of the direct sub-keys, ordered by their case-folded names. A missing key gives
// FileNotFound.
ErrorCode EnumSubKeys(RootKey root, std::wstring_view path, std::vector<std::wstring>& names);

// Names of the key's values in the order they were first written. A missing key gives
// FileNotFound.
ErrorCode EnumValues(RootKey root, std::wstring_view path, std::vector<std::wstring>& names);

// Keys carry no access lists of their own: access is that of the hive's file. This gives the
// current user read and write access to the hive's files again (mode 0600, folder 0700).
// A missing key gives FileNotFound; a file owned by someone else gives AccessDenied.
ErrorCode SetKeyFullAccess(RootKey root, std::wstring_view path);

// Data of a string value: the text in UTF-8 followed by a NUL.
std::string StringData(std::wstring_view text);
// Text of string data: everything up to the first NUL, or all of it when there is none.
// Malformed UTF-8 turns into U+FFFD.
std::wstring TextOfData(std::string_view data);
// Data of a Dword value.
std::string DwordData(std::uint32_t number);

// Where the hive files live, as the environment says now.
std::filesystem::path StoreFolder();
std::filesystem::path StoreFile(RootKey root);

// What the calling thread's last failed call ran into, naming the store file; empty after success.
std::string LastErrorDetail();

}  // namespace Platform::Registry
