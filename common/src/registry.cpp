#include "common/registry.h"

#include <algorithm>

#include "settings/stored_value.h"

namespace Common::Registry {

namespace {

namespace Reg = Platform::Registry;
using Reg::ValueType;

Reg::Value Query(RootKey root, std::wstring_view path, std::wstring_view name) {
  Reg::Value value;
  KELO_CHECK_REGISTRY(Reg::QueryValue(root, path, name, value));
  return value;
}

// Our text values are UTF-8, so other types cannot be reread as text the way raw bytes could.
Reg::Value QueryText(RootKey root, std::wstring_view path, std::wstring_view name) {
  Reg::Value value = Query(root, path, name);
  if (value.type != ValueType::String && value.type != ValueType::ExpandString &&
      value.type != ValueType::MultiString) {
    KELO_THROW_WIN32(Platform::Error::InvalidAccess);
  }
  return value;
}

}  // namespace

bool KeyExists(RootKey root, std::wstring_view path) {
  Platform::ErrorCode code = Reg::OpenKey(root, path);
  if (code == Platform::Error::FileNotFound) return false;
  KELO_CHECK_REGISTRY(code);
  return true;
}

bool ValueExists(RootKey root, std::wstring_view path, std::wstring_view name) {
  KELO_CHECK_REGISTRY(Reg::OpenKey(root, path));
  Reg::Value value;
  Platform::ErrorCode code = Reg::QueryValue(root, path, name, value);
  if (code == Platform::Error::FileNotFound) return false;
  KELO_CHECK_REGISTRY(code);
  return true;
}

std::uint32_t ReadDwordValue(RootKey root, std::wstring_view path, std::wstring_view name) {
  Reg::Value value = Query(root, path, name);
  if (value.type != ValueType::Dword) KELO_THROW_WIN32(Platform::Error::InvalidAccess);
  return Common::Settings::Detail::DwordOf(value);
}

std::wstring ReadString(RootKey root, std::wstring_view path, std::wstring_view name) {
  return Reg::TextOfData(QueryText(root, path, name).data);
}

std::unique_ptr<wchar_t[]> ReadStringValue(RootKey root, std::wstring_view path, std::wstring_view name) {
  Reg::Value value = QueryText(root, path, name);
  if (value.data.empty()) return nullptr;
  std::wstring text = Reg::TextOfData(value.data);
  auto array = std::make_unique<wchar_t[]>(text.size() + 1);
  std::copy(text.begin(), text.end(), array.get());
  array[text.size()] = L'\0';
  return array;
}

void WriteUserString(std::wstring_view path, std::wstring_view name, std::wstring_view text) {
  KELO_CHECK_REGISTRY(Reg::SetValue(RootKey::CurrentUser, path, name, ValueType::String, Reg::StringData(text)));
}

void DeleteValue(RootKey root, std::wstring_view path, std::wstring_view name) {
  KELO_CHECK_REGISTRY(Reg::DeleteValue(root, path, name));
}

void DeleteKeyTree(RootKey root, std::wstring_view path) {
  Platform::ErrorCode code = Reg::DeleteTree(root, path);
  if (code == Platform::Error::FileNotFound) return;
  KELO_CHECK_REGISTRY(code);
}

void SetKeyFullAccess(std::wstring_view path) {
  KELO_CHECK_REGISTRY(Reg::SetKeyFullAccess(RootKey::CurrentUser, path));
}

}  // namespace Common::Registry
