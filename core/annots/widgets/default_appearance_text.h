#pragma once
// Reads and edits the text of a default appearance (DA): the font resource name and size of its
// Tf and its fill colour (g, rg or k), the rest of the text kept as it is. An edit of a text
// without that operator appends one.

#include <cstdint>
#include <optional>
#include <string>

#include "core/annots/widgets/text_color.h"

namespace Core {

class DefaultAppearanceText {
 public:
  // The Tf's font name without the slash, and its size; empty and 0 without a Tf.
  static std::string GetFontName(const std::string& text);
  static float GetFontSize(const std::string& text);
  // The fill colour, opaque (gray and CMYK converted simply); black without one.
  static TextColor GetColor(const std::string& text);

  // The text with the Tf's name (a name without a Tf gets size 0: automatic) or size replaced.
  static std::string WithFontName(const std::string& text, const std::string& name);
  static std::string WithFontSize(const std::string& text, float size);
  // The text with its fill colour replaced by an RGB one (the alpha byte ignored).
  static std::string WithColor(const std::string& text, TextColor color);
};

}  // namespace Core
