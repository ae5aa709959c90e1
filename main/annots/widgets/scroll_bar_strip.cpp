#include "main/annots/widgets/scroll_bar_strip.h"

#include <algorithm>

namespace Annots {

namespace {

constexpr int kQuarterTurn = 90;
constexpr int kFullTurn = 360;
// A narrow widget gives the bar two thirds of the room inside its border.
constexpr float kRoomShare = 1.5f;

}  // namespace

ScrollBarStrip ScrollBarStrip::Of(const Math::Rectangle& widget, float border, int rotation) {
  const float left = std::min(widget.left, widget.right);
  const float right = std::max(widget.left, widget.right);
  const float bottom = std::min(widget.top, widget.bottom);
  const float top = std::max(widget.top, widget.bottom);
  const int turns = ((rotation % kFullTurn + kFullTurn) % kFullTurn) / kQuarterTurn;
  const bool across = turns % 2 == 1;
  // The widget as its text runs: a quarter turn swaps its width and height.
  const float width = across ? top - bottom : right - left;
  const float height = across ? right - left : top - bottom;
  ScrollBarStrip strip;
  if (width < 2 * border || height < 2 * border) return strip;
  strip.width = std::min(kWidth, (width - 2 * border) / kRoomShare);
  const float inLeft = left + border, inRight = right - border, inBottom = bottom + border, inTop = top - border;
  switch (turns) {
    case 0: strip.rect = Math::Rectangle(inRight - strip.width, inTop, inRight, inBottom); break;
    case 1: strip.rect = Math::Rectangle(inLeft, inTop, inRight, inTop - strip.width); break;
    case 2: strip.rect = Math::Rectangle(inLeft, inTop, inLeft + strip.width, inBottom); break;
    default: strip.rect = Math::Rectangle(inLeft, inBottom + strip.width, inRight, inBottom); break;
  }
  return strip;
}

}  // namespace Annots
