#pragma once
// Measures the area a form XObject actually paints: the union of its elements' bounding
// rectangles (forms it draws measured the same way, shadings without bounds counted as the
// form's box), in the space of the "Do" that draws it. Content outside the form's box counts too.

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/content/elements/page_element_visitor.h"

namespace Core {

class PageElement;
class XObjectForm;

class FormBoundCalculator : public PageElementVisitor {
 public:
  FormBoundCalculator() = default;

  // The bounds of the form's content under (form matrix × element matrix) into `out`; false,
  // leaving `out` alone, when nothing was measured.
  bool Calculate(const XObjectForm& form, const Math::Matrix& elementMatrix, Math::Rectangle& out);

  void VisitRasterImage(const RasterImage& element) override;
  void VisitInlineImage(const InlineImage& element) override;
  void VisitVectorImage(const VectorImage& element) override;
  void VisitTextObject(const TextObject& element) override;
  // Every element in order; shadings are measured here, by their kind.
  void VisitSequence(const PageElementSequence& sequence) override;

 private:
  void Merge(const Math::Rectangle& rectangle);
  void MergeElement(const PageElement& element);

  bool first_ = true;
  Math::Rectangle clip_;
  Math::Rectangle bounds_;
  int depth_ = 0;
};

}  // namespace Core
