#pragma once
// Plain registry routines beside the settings nodes: existence tests, reads of keys that other
// software keeps, and the writes and access reset of the file-association code. Root key, key
// path and value name are passed separately; failures raise Common::WinEx with the error code.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace Common::Registry {

using RootKey = Platform::Registry::RootKey;

// True when the key exists, false when it is missing.
bool KeyExists(RootKey root, std::wstring_view path);

// True when the value exists, false when it is missing; a missing key raises code 2.
bool ValueExists(RootKey root, std::wstring_view path, std::wstring_view name);

// A number value; a value of another type raises code 12.
std::uint32_t ReadDwordValue(RootKey root, std::wstring_view path, std::wstring_view name);

// A text value (plain, expandable or the first of a multi-string), up to its first NUL; a value
// of zero length gives the empty text and a value of another type raises code 12.
std::wstring ReadString(RootKey root, std::wstring_view path, std::wstring_view name);

// The same text in a new NUL-terminated array; a value of zero length gives no array.
std::unique_ptr<wchar_t[]> ReadStringValue(RootKey root, std::wstring_view path, std::wstring_view name);

// Writes a text value under the current user's root key, creating the key when needed.
void WriteUserString(std::wstring_view path, std::wstring_view name, std::wstring_view text);

// Deletes a value; a missing key or value raises code 2.
void DeleteValue(RootKey root, std::wstring_view path, std::wstring_view name);

// Deletes a key with all its sub-keys; a missing key is no error.
void DeleteKeyTree(RootKey root, std::wstring_view path);

// Gives the current user full access to a key of the current user's root key again.
void SetKeyFullAccess(std::wstring_view path);

}  // namespace Common::Registry
