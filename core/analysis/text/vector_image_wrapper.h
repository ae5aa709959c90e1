#pragma once
// A vector image seen through its geometry. Its stroked segments never count as covering text (a
// stroked table grid does not cover the text in its cells); filled rectangles and stroked boxes
// do. Two vector images never overlap.

#include "core/analysis/text/element_wrapper.h"
#include "core/analysis/text/vector_image_geometry.h"

namespace Core {

class VectorImage;

class VectorImageWrapper : public ElementWrapper {
 public:
  // `isLinePart`: a one-line part made from a filled drawing, which cell searches leave out.
  VectorImageWrapper(int ordinal, VectorImage& element, VectorImageGeometry geometry, bool isLinePart = false);

  bool OverlapsPhrases(const PhrasesStoreWrapper& other) const override;
  bool OverlapsVectorImage(const VectorImageWrapper&) const override { return false; }
  bool OverlapsElement(const PageElementWrapper& other) const override;
  bool Overlaps(const ElementWrapper& other) const override { return other.OverlapsVectorImage(*this); }
  Math::Rectangle GetRect() const override;
  void StoreRect(std::map<int, Math::Rectangle>& rects, const std::set<const PageElement*>& excluded) const override;

  // A segment's rectangle (a flat one given 0.05 of height or width) meets the rectangle.
  bool SegmentsOverlap(const Math::Rectangle& rect) const;
  // A filled rectangle or a stroked box meets the rectangle.
  bool RectsOverlap(const Math::Rectangle& rect) const;
  // Points + 2 × segments + 4 × (filled rectangles + stroked boxes).
  int GetWeight() const;

  VectorImage& GetElement() const { return *element_; }
  const VectorImageGeometry& GetGeometry() const { return geometry_; }
  bool IsLinePart() const { return isLinePart_; }

 private:
  VectorImage* element_;
  VectorImageGeometry geometry_;
  bool isLinePart_;
};

}  // namespace Core
