#pragma once
// A user-interface text by key in the interface language, with the English text to show when the
// texts are not loaded (the key missing from the tables or the localiser not started).

#include <string>

namespace Dialogs {

std::wstring DialogText(const std::wstring& key, const wchar_t* english);
std::wstring DialogTextById(int id, const wchar_t* english);
// The short text of a key: after its first line break.
std::wstring DialogShortText(const std::wstring& key, const wchar_t* english);

}  // namespace Dialogs
