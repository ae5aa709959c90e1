#pragma once
// Text between our wide strings (UTF-32) and the toolkit's strings.

#include <QString>

#include <algorithm>
#include <string>

namespace Platform::Ui {

// A surrogate in a wide string stands alone (the wide form of a file name's byte that is not
// UTF-8, see platform/wide_path.h): it is shown as a replacement character.
inline QString ToQString(std::wstring text) {
  std::replace_if(
      text.begin(), text.end(), [](wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }, wchar_t(0xFFFD));
  return QString::fromStdWString(text);
}
inline std::wstring ToWide(const QString& text) { return text.toStdWString(); }

}  // namespace Platform::Ui
