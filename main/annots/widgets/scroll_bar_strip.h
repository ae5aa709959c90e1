#pragma once
// Where the scroll bar of a multiline field or a list sits: a strip along the right edge of the
// widget inside its border, as the widget's text runs (a widget turned by 90, 180 or 270 degrees
// has it along the page's top, left or bottom edge). The strip is 12 units wide, narrower in a
// narrow widget (two thirds of the room inside the border), and 0 wide when the border leaves no
// room.

#include "common/math/rectangle.h"

namespace Annots {

struct ScrollBarStrip {
  static constexpr float kWidth = 12.0f;

  // `widget` in page space (y up), the border width in page units, the widget's rotation in degrees.
  static ScrollBarStrip Of(const Math::Rectangle& widget, float border, int rotation);

  Math::Rectangle rect;  // page space; empty when the width is 0
  float width = 0.0f;
};

}  // namespace Annots
