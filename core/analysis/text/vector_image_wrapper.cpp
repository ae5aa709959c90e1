/*
 * Answers overlap questions about a vector image by testing the stored pieces of its geometry one
 * by one against the other element's bounding rectangle. Both overlap methods rest on
 * SegmentsOverlap and RectsOverlap and differ in when segments count. Points add to the weight but
 * take no part in overlap. The image's own rectangle is asked of the element at each call, not
 * worked out from the geometry.
 */
#include "core/analysis/text/vector_image_wrapper.h"

#include <algorithm>

#include "core/analysis/text/page_element_wrapper.h"
#include "core/analysis/text/phrases_store_wrapper.h"
#include "core/content/elements/vector_image.h"

namespace Core {

VectorImageWrapper::VectorImageWrapper(int ordinal, VectorImage& element, VectorImageGeometry geometry, bool isLinePart)
    : ElementWrapper(ordinal), element_(&element), geometry_(std::move(geometry)), isLinePart_(isLinePart) {}

bool VectorImageWrapper::OverlapsPhrases(const PhrasesStoreWrapper& other) const {
  const Math::Rectangle rect = other.GetRect();
  const std::int32_t kind = element_->GetPaintKind();
  const bool strokeOnly = kind == EPK_Stroke || kind == EPK_CloseStroke;
  // Segments are skipped for the two pure stroke kinds alone, so a drawing of another paint kind
  // still covers text with them; stroked boxes count whatever the kind.
  return (!strokeOnly && SegmentsOverlap(rect)) || RectsOverlap(rect);
}

bool VectorImageWrapper::OverlapsElement(const PageElementWrapper& other) const {
  const Math::Rectangle rect = other.GetRect();
  return SegmentsOverlap(rect) || RectsOverlap(rect);
}

Math::Rectangle VectorImageWrapper::GetRect() const { return element_->GetBoundingRect(); }

void VectorImageWrapper::StoreRect(std::map<int, Math::Rectangle>& rects,
                                   const std::set<const PageElement*>& excluded) const {
  // Stored under the ordinal: an entry already there for the same ordinal is replaced.
  if (!excluded.count(element_)) rects[ordinal] = GetRect();
}

bool VectorImageWrapper::SegmentsOverlap(const Math::Rectangle& rect) const {
  return std::any_of(geometry_.segments.begin(), geometry_.segments.end(), [&](const auto& segment) {
    // The order is left, top, right, bottom with y growing upwards, so top takes the larger y
    // whichever way the segment was drawn.
    Math::Rectangle spanned(std::min(segment.first.x, segment.second.x), std::max(segment.first.y, segment.second.y),
                            std::max(segment.first.x, segment.second.x), std::min(segment.first.y, segment.second.y));
    // A flat segment from (10, 700) to (90, 700) gets bottom 699.95; an upright one at x = 10 gets
    // right 10.05.
    if (spanned.top == spanned.bottom) spanned.bottom = spanned.top - 0.05f;
    if (spanned.left == spanned.right) spanned.right = spanned.left + 0.05f;
    return spanned.IntersectsWith(rect);
  });
}

bool VectorImageWrapper::RectsOverlap(const Math::Rectangle& rect) const {
  const auto meets = [&](const Math::Rectangle& r) { return r.IntersectsWith(rect); };
  return std::any_of(geometry_.fillRects.begin(), geometry_.fillRects.end(), meets) ||
         std::any_of(geometry_.strokeRects.begin(), geometry_.strokeRects.end(), meets);
}

int VectorImageWrapper::GetWeight() const {
  // For example, 3 points, 2 segments and 1 filled rectangle weigh 3 + 4 + 4 = 11.
  return static_cast<int>(geometry_.points.size() + 2 * geometry_.segments.size() +
                          4 * (geometry_.fillRects.size() + geometry_.strokeRects.size()));
}

}  // namespace Core
