#pragma once
// The built-in record of one standard font: the description a FontDescriptor would give, with the
// shared substitute program, and the advance width of every glyph of the font's published metrics.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/fonts/base/font_description.h"

namespace Core {

struct StandardFontMetrics {
  FontDescription Description;
  // Glyph name to advance width in glyph units; names match byte for byte.
  std::map<std::string, float, std::less<>> Widths;

  // Nothing when the font has no such glyph (readers then use the missing width).
  std::optional<float> FindWidth(std::string_view glyph) const {
    const auto it = Widths.find(glyph);
    if (it == Widths.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace Core
