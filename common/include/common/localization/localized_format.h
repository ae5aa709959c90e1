#pragma once
// A localised text by key with its "%1%" and "%2%" placeholders filled. Arguments beyond the
// placeholders are ignored; a text that does not parse, or a placeholder left without an argument,
// gives an empty text. Nothing is thrown.

#include <string>
#include <vector>

namespace Common {

std::wstring LocalizedFormat(const std::wstring& key, const std::wstring& argument);
std::wstring LocalizedFormat2(const std::wstring& key, const std::wstring& first, const std::wstring& second);

// The same over a text already looked up.
std::wstring FormatLocalizedText(const std::wstring& text, const std::vector<std::wstring>& arguments);

}  // namespace Common
