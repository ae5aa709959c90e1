#include "core/content/xobjects/form_bound_calculator.h"

#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"

namespace Core {

namespace {

// Forms that draw forms are measured as deep as they are drawn, and no deeper.
constexpr int kMaxDepth = 64;

}  // namespace

bool FormBoundCalculator::Calculate(const XObjectForm& form, const Math::Matrix& elementMatrix, Math::Rectangle& out) {
  clip_ = form.GetFormBBox();
  if (const auto& content = form.GetContent()) VisitSequence(*content);
  if (first_) return false;
  Math::Rectangle bounds = bounds_;
  (form.GetMatrix() * elementMatrix).TransformRectangle(bounds);
  out = bounds;
  return true;
}

void FormBoundCalculator::Merge(const Math::Rectangle& rectangle) {
  if (first_) {
    bounds_ = rectangle;
    first_ = false;
  } else {
    bounds_.Union(rectangle);
  }
}

void FormBoundCalculator::MergeElement(const PageElement& element) {
  // Measuring does not change the element; the element interface measures through non-const calls.
  Merge(const_cast<PageElement&>(element).GetBoundingRect());
}

void FormBoundCalculator::VisitRasterImage(const RasterImage& element) {
  if (const auto* form = dynamic_cast<const XObjectForm*>(element.GetXObject().get())) {
    if (depth_ >= kMaxDepth) return;
    FormBoundCalculator nested;
    nested.depth_ = depth_ + 1;
    Math::Rectangle bounds;
    if (nested.Calculate(*form, element.GetParams().matrix, bounds)) Merge(bounds);
    return;
  }
  MergeElement(element);
}

void FormBoundCalculator::VisitInlineImage(const InlineImage& element) { MergeElement(element); }

void FormBoundCalculator::VisitVectorImage(const VectorImage& element) { MergeElement(element); }

void FormBoundCalculator::VisitTextObject(const TextObject& element) { MergeElement(element); }

void FormBoundCalculator::VisitSequence(const PageElementSequence& sequence) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const PageElement* child = sequence.GetChild(i);
    if (child->GetKind() == EPEK_ShadingImage) {
      Math::Rectangle bounds = const_cast<PageElement*>(child)->GetBoundingRect();
      Merge(bounds.GetWidth() < 0.0001f || bounds.GetHeight() < 0.0001f ? clip_ : bounds);
    } else {
      child->Accept(*this);
    }
  }
}

}  // namespace Core
