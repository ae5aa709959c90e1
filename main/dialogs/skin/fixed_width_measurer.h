#pragma once
// A TextMeasurer in which every character has one width and every line one height: layouts
// measured with it give sizes that a test can work out by hand.

#include "main/dialogs/skin/text_measurer.h"

namespace Dialogs {

class FixedWidthMeasurer : public TextMeasurer {
 public:
  explicit FixedWidthMeasurer(int charWidth = 6, int lineHeight = 13)
      : charWidth_(charWidth), lineHeight_(lineHeight) {}

  TextExtent Extent(std::wstring_view text) const override {
    return {static_cast<int>(text.size()) * charWidth_, lineHeight_};
  }

 private:
  int charWidth_;
  int lineHeight_;
};

}  // namespace Dialogs
