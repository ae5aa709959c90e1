#include "main/dialogs/files/file_filters.h"

namespace Dialogs {

FilterPairs SplitFilterList(const std::vector<wchar_t>& list) {
  std::vector<std::wstring> parts(1);
  for (wchar_t c : list) {
    if (c == L'\0') {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  FilterPairs pairs;
  // The list's closing NUL leaves an empty part without a partner, which the loop skips.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (i + 2 == parts.size() && parts[i].empty()) break;
    pairs.emplace_back(parts[i], parts[i + 1]);
  }
  return pairs;
}

}  // namespace Dialogs
