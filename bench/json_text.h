#pragma once
// The small JSON pieces the reports print: numbers to two decimals and quoted UTF-8 strings.

#include <cstdio>
#include <string>

#include "common/text_conversion.h"

namespace KeloBench {

inline std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Quotes and backslashes escaped, control characters as \u escapes.
inline std::string Quoted(const std::wstring& text) {
  std::string out = "\"";
  for (const char c : Common::WideToUtf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace KeloBench
