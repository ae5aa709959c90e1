#pragma once
// The file types of a file dialog as text and pattern pairs, from the classic filter list (text,
// NUL, patterns, NUL, ..., NUL) that the filter builder makes.

#include <string>
#include <utility>
#include <vector>

namespace Dialogs {

using FilterPairs = std::vector<std::pair<std::wstring, std::wstring>>;

FilterPairs SplitFilterList(const std::vector<wchar_t>& list);

}  // namespace Dialogs
