#pragma once
// Fits the content of pages into the box their margins leave: the content as a whole (text
// blocks, images, forms and drawings) is scaled down as far as it must be to fit and moved by the
// smallest shift that brings it in, one transform for all of it, so that nothing runs off the
// page and nothing lands on anything else. Annotations stay. Everything changed is one undo step;
// content already inside records nothing. A page that was not loaded and did not change is
// unloaded again, so a long range does not stay in memory.

#include <array>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/math/tetragon.h"
#include "main/tools/pages/page_step_record.h"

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

  ContentMarginFitter(Core::Document& document, PageStepRecord record)
      : document_(document), record_(std::move(record)) {}

  // True when anything moved.
  bool FitPages(const std::vector<int>& pages, const Margins& margins);

  // The box of a page of `size` inside the margins.
  static Math::Rectangle MarginBox(const Math::Point& size, const Margins& margins);
  // The shift that brings the outline inside the box: an outline wider or taller than the box
  // keeps its left or top edge inside.
  static Math::Point GetShiftIntoBox(const Math::Rectangle& box, const Math::Tetragon& outline);
  // The transform that brings content of these bounds into the box: scaled about its top-left
  // corner by the largest factor up to 1 that fits, then shifted into the box.
  static Math::Matrix GetFitTransform(const Math::Rectangle& box, const Math::Rectangle& bounds);

 private:
  // The union of the page's text blocks and painting elements, within the page.
  static Math::Rectangle ContentBounds(Core::Page& page);
  void FitTextBlocks(Core::Page& page, const Math::Matrix& fit, int index, Core::MultipleAction& group);
  void FitObjects(Core::Page& page, const Math::Matrix& fit, int index, Core::MultipleAction& group);

  Core::Document& document_;
  PageStepRecord record_;
};

}  // namespace Tools
