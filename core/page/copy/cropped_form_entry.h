#pragma once
// A form XObject use that crosses the edge of a crop rectangle, kept for the crop job to deal
// with after the walk of the page: the sequence that holds the use, the use followed by every
// form use found inside the form, the rectangle in the use's coordinates. A use kept whole
// (inside the rectangle) is listed too, not exclusive, so that the forms it draws stay whole.

#include <vector>

#include "common/math/rectangle.h"

namespace Core {

class PageElement;
class PageElementSequence;

struct CroppedFormEntry {
  PageElementSequence* owningSequence = nullptr;
  // Borrowed: the elements stay owned by the sequences that hold them.
  std::vector<PageElement*> uses;
  Math::Rectangle rectangle;
  bool exclusive = true;
};

}  // namespace Core
