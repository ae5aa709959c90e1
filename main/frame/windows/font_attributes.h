#pragma once
// The text attributes of the current selection, as the ribbon's font controls show them.

#include <cstdint>
#include <optional>
#include <string>

namespace Frame {

struct FontAttributes {
  static constexpr int kUnknownStyle = -1, kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = 3;

  std::optional<std::wstring> family;
  int style = kUnknownStyle;
  float size = 0;  // points; 0 or less: unknown
  std::optional<std::uint32_t> color;
};

}  // namespace Frame
