#pragma once
// The icon list box's drawing rules, without a toolkit: items 32 pixels high, each with a 32-pixel
// command image in the square at its left edge and its text 3 pixels after that square, centred
// vertically; an item whose command has no image keeps the same indent. The user-defined ribbon
// tab dialog draws its two command lists by them.

#include "common/math/integer_polygon.h"
#include "common/math/win_rect.h"

namespace Controls {

class ListBox {
 public:
  static constexpr int kIconWidth = 32;
  static constexpr int kItemHeight = 32;
  static constexpr int kGap = 3;

  int MeasureItem() const { return kItemHeight; }

  struct ItemLayout {
    bool icon = false;
    Math::IntegerPoint iconAt;  // the image's top left, centred in the square
    Math::RECT text;
  };
  // `iconWidth` and `iconHeight` 0: the command has no image.
  static ItemLayout Layout(const Math::RECT& item, int iconWidth, int iconHeight, int textHeight);

  enum class Background { Keep, Highlight, Window };
  // Highlight for a selected item drawn whole or newly selected; the window colour for one that
  // lost the selection.
  static Background ChooseBackground(bool selected, bool drawEntire, bool selectionChanged);
  enum class TextColour { HighlightText, GrayText, WindowText };
  static TextColour ChooseTextColour(bool selected, bool disabled);
};

}  // namespace Controls
