#pragma once
// A page element taken whole, by its bounding rectangle. The element is borrowed from the page
// content (or the extractor's list of created elements), which must outlive the wrapper.

#include "core/analysis/text/element_wrapper.h"

namespace Core {

class PageElementWrapper : public ElementWrapper {
 public:
  PageElementWrapper(int ordinal, PageElement& element) : ElementWrapper(ordinal), element_(&element) {}

  bool OverlapsPhrases(const PhrasesStoreWrapper& other) const override;
  bool OverlapsVectorImage(const VectorImageWrapper& other) const override;
  bool OverlapsElement(const PageElementWrapper& other) const override;
  bool Overlaps(const ElementWrapper& other) const override;
  Math::Rectangle GetRect() const override;
  void StoreRect(std::map<int, Math::Rectangle>& rects, const std::set<const PageElement*>& excluded) const override;

  PageElement& GetElement() const { return *element_; }

 private:
  PageElement* element_;
};

}  // namespace Core
