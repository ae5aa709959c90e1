#pragma once
// Text between our wide strings (UTF-32) and the toolkit's strings.

#include <QString>

#include <string>

namespace Platform::Ui {

inline QString ToQString(const std::wstring& text) { return QString::fromStdWString(text); }
inline std::wstring ToWide(const QString& text) { return text.toStdWString(); }

}  // namespace Platform::Ui
