/*
 * Tests a page element against other wrappers by bounding rectangle, with double dispatch:
 * Overlaps passes itself to the other wrapper, whose override then knows both concrete types.
 */
#include "core/analysis/text/page_element_wrapper.h"

#include "core/analysis/text/phrases_store_wrapper.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/page_element.h"

namespace Core {

bool PageElementWrapper::OverlapsPhrases(const PhrasesStoreWrapper& other) const {
  return GetRect().IntersectsWith(other.GetRect());
}

bool PageElementWrapper::OverlapsElement(const PageElementWrapper& other) const {
  return GetRect().IntersectsWith(other.GetRect());
}

bool PageElementWrapper::OverlapsVectorImage(const VectorImageWrapper& other) const {
  return other.OverlapsElement(*this);
}

bool PageElementWrapper::Overlaps(const ElementWrapper& other) const { return other.OverlapsElement(*this); }

Math::Rectangle PageElementWrapper::GetRect() const { return element_->GetBoundingRect(); }

// Reads the rectangle at the time of the call and overwrites an entry already filed under this
// ordinal; the excluded set plays no part.
void PageElementWrapper::StoreRect(std::map<int, Math::Rectangle>& rects, const std::set<const PageElement*>&) const {
  rects[ordinal] = GetRect();
}

}  // namespace Core
