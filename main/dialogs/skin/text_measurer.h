#pragma once
// Text extents in the font a dialog draws with: the dialog's font metrics in the program, a
// fixed-width stand-in in tests (fixed_width_measurer.h). Layouts take one, so their sizes can be
// checked without a window.

#include <string_view>

namespace Dialogs {

struct TextExtent {
  int cx = 0;
  int cy = 0;
  bool operator==(const TextExtent&) const = default;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width and height of `text` on one line; the height is the font's line height, also for an
  // empty text.
  virtual TextExtent Extent(std::wstring_view text) const = 0;
};

}  // namespace Dialogs
