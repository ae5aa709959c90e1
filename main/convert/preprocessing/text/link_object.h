#pragma once
// A link of the page as the converters see it: the area it covers and where it leads, and the
// stretch of a run's text that one link (or none) covers.

#include <string>

#include "common/math/rectangle.h"

namespace Converter::Preprocessing {

struct LinkObject {
  Math::Rectangle rect;
  // An address, or empty for text that links nowhere.
  std::wstring target;

  const Math::Rectangle& GetRect() const { return rect; }
};

struct LinkPart {
  // Characters of the run's text; start -1 marks a part that covers nothing.
  int start = -1;
  int length = 0;
  std::wstring target;
};

}  // namespace Converter::Preprocessing
