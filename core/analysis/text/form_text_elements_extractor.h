#pragma once
// As TextElementExtractor, and also the text inside every form XObject drawn on the page, placed
// by the form's matrix and the transformation at its "Do": the groups made inside a form are
// FormPhrasesStoreWrapper groups measured on the page. After a form the placement before it is in
// force again (restored from a copy, so a form whose matrix cannot be inverted leaves nothing
// behind). Forms nest as deep as drawing lets them, and a form met again inside itself is not
// walked again.

#include "common/math/matrix.h"
#include "core/analysis/text/form_descent.h"
#include "core/analysis/text/text_element_extractor.h"

namespace Core {

class FormTextElementsExtractor : public TextElementExtractor {
 public:
  using TextElementExtractor::TextElementExtractor;

  // A FormPhrasesStoreWrapper with the current placement.
  std::shared_ptr<PhrasesStoreWrapper> CreateGroup(int ordinal) override;
  // The form's content, when the element draws a form.
  void VisitRasterImage(const RasterImage& image) override;

  const Math::Matrix& GetFormMatrix() const { return descent_.Placement(); }

 private:
  FormDescent descent_;
};

}  // namespace Core
