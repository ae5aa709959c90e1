#pragma once
// How close a recognised text is to the known one: runs of white space count as one blank, and
// the accuracy is 1 less the edit distance in characters over the known text's length.

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "common/text_conversion.h"

namespace OcrTest {

inline std::wstring Normalised(const std::string& utf8) {
  std::wstring text;
  for (wchar_t c : Common::Utf8ToWide(utf8)) {
    if (std::iswspace(static_cast<wint_t>(c))) {
      if (!text.empty() && text.back() != L' ') text += L' ';
    } else {
      text += c;
    }
  }
  while (!text.empty() && text.back() == L' ') text.pop_back();
  return text;
}

inline double Accuracy(const std::string& known, const std::string& found) {
  const std::wstring a = Normalised(known), b = Normalised(found);
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return 1.0 - static_cast<double>(row[b.size()]) / static_cast<double>(a.size());
}

}  // namespace OcrTest
