#include "core/analysis/text/form_text_elements_extractor.h"

#include <algorithm>

#include "core/analysis/text/form_phrases_store_wrapper.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"

namespace Core {

std::shared_ptr<PhrasesStoreWrapper> FormTextElementsExtractor::CreateGroup(int ordinal) {
  return std::make_shared<FormPhrasesStoreWrapper>(ordinal, formMatrix_);
}

void FormTextElementsExtractor::VisitRasterImage(const RasterImage& image) {
  const auto form = std::dynamic_pointer_cast<XObjectForm>(image.GetXObject());
  if (!form) return;
  const std::shared_ptr<PageElementSequence> content = form->GetContent();
  if (!content || std::find(open_.begin(), open_.end(), form.get()) != open_.end() ||
      static_cast<int>(open_.size()) >= XObjectForm::kMaxNesting) {
    return;
  }
  const Math::Matrix saved = formMatrix_;
  formMatrix_ = form->GetMatrix() * image.GetParams().matrix * formMatrix_;
  open_.push_back(form.get());
  Extract(*content);
  open_.pop_back();
  formMatrix_ = saved;
}

}  // namespace Core
