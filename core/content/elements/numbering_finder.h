#pragma once
// Finds the page numbers that the page-numbering tool stamped into a page's content (marked content
// recognised by BDCElement::IsPageNumberingArtifact), each with the element that holds it, so that
// the tool can take them out before it stamps new ones. Groups without properties and other marked
// content are searched through; a page number is not looked into.

#include <utility>
#include <vector>

#include "core/content/elements/editable_page_element_visitor.h"

namespace Core {

class PageElement;

class NumberingFinder final : public EditablePageElementVisitor {
 public:
  // (parent, page-number group), both pointing into the content that was visited.
  using Found = std::pair<PageElement*, BDCElement*>;

  NumberingFinder() = default;
  ~NumberingFinder() = default;

  void VisitBDC(BDCElement& element) override;
  // Every child accepts the finder with the sequence as its parent.
  void VisitSequence(PageElementSequence& sequence) override;

  // In content order.
  const std::vector<Found>& GetFound() const { return found_; }

 private:
  PageElement* currentParent_ = nullptr;
  std::vector<Found> found_;
};

}  // namespace Core
