#pragma once
// Text typed into or shown by a control. A type of its own, so that a control's text and the
// recognition language (a plain std::wstring) travel as different parameter types.

#include <string>
#include <utility>

namespace Command {

class CString : public std::wstring {
 public:
  CString() = default;
  CString(std::wstring text) : std::wstring(std::move(text)) {}
  CString(const wchar_t* text) : std::wstring(text) {}
};

}  // namespace Command
