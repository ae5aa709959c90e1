#pragma once
// Secret settings text, stored encrypted (AES-256-GCM) under the store's secret key.

#include <optional>
#include <string>
#include <string_view>

namespace Common::Settings::Detail {

// Marks stored text as protected: the mark, then base64 of nonce, cipher text and tag.
inline constexpr std::wstring_view kProtectedMark = L"kelo-protected:1:";

// The stored form of `plain`, bound to `context` (the value's place in the tree, so that the
// text cannot be moved to another value); nothing when no key is available.
std::optional<std::wstring> ProtectText(std::wstring_view plain, std::string_view context);

// The plain text of a stored form; nothing when the text does not carry the mark or cannot
// be opened with this store's key.
std::optional<std::wstring> UnprotectText(std::wstring_view stored, std::string_view context);

}  // namespace Common::Settings::Detail
