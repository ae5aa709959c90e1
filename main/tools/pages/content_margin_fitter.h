#pragma once
// Moves the text blocks and placed objects (inline images, image and form XObjects) of pages
// inside the box their margins leave, each by the smallest shift that brings it in: an element
// wider or taller than the box keeps its left or top edge inside. Drawings and annotations stay.
// Everything moved is one undo step; nothing moved records nothing. A page that was not loaded
// and did not change is unloaded again, so a long range does not stay in memory.

#include <array>
#include <vector>

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/math/tetragon.h"

namespace Core {
class Document;
class MultipleAction;
class Page;
}  // namespace Core

namespace Tools {

class ContentMarginFitter {
 public:
  // Left, top, right and bottom, in points.
  using Margins = std::array<float, 4>;

  explicit ContentMarginFitter(Core::Document& document) : document_(document) {}

  // True when anything moved.
  bool FitPages(const std::vector<int>& pages, const Margins& margins);

  // The box of a page of `size` inside the margins.
  static Math::Rectangle MarginBox(const Math::Point& size, const Margins& margins);
  // The shift that brings the outline inside the box.
  static Math::Point GetShiftIntoBox(const Math::Rectangle& box, const Math::Tetragon& outline);

 private:
  bool FitTextBlocks(Core::Page& page, const Math::Rectangle& box, int index, Core::MultipleAction& group);
  bool FitObjects(Core::Page& page, const Math::Rectangle& box, int index, Core::MultipleAction& group);

  Core::Document& document_;
};

}  // namespace Tools
