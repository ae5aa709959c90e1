#pragma once
// Conversions between wide text and narrow text of a code page: 0 (the system's "ANSI" page) and
// 65001 are UTF-8 here, 1200 is UTF-16 little-endian bytes.

#include <string>

namespace Common {

class StringHelper {
 public:
  // Empty for an empty text or a code page this system does not convert.
  static std::string ToString(const std::wstring& text, unsigned int codePage);
  static std::wstring ToWString(const std::string& text, unsigned int codePage);
};

}  // namespace Common
