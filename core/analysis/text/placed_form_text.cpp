#include "core/analysis/text/placed_form_text.h"

#include <algorithm>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"

namespace Core {

PlacedFormText::PlacedFormText(const PageElementSequence& content) : copies_(std::make_shared<PageElementSequence>()) {
  VisitSequence(content);
}

void PlacedFormText::VisitBDC(const BDCElement& element) {
  if (!element.IsPageNumberingArtifact()) PageElementVisitor::VisitBDC(element);
}

void PlacedFormText::VisitRasterImage(const RasterImage& image) {
  const auto form = std::dynamic_pointer_cast<XObjectForm>(image.GetXObject());
  if (!form) return;
  const std::shared_ptr<PageElementSequence>& content = form->GetContent();
  if (!content || std::find(open_.begin(), open_.end(), form.get()) != open_.end() ||
      static_cast<int>(open_.size()) >= XObjectForm::kMaxNesting) {
    return;
  }
  const Math::Matrix saved = placement_;
  placement_ = form->GetMatrix() * image.GetParams().matrix * placement_;
  open_.push_back(form.get());
  VisitSequence(*content);
  open_.pop_back();
  placement_ = saved;
}

void PlacedFormText::VisitTextObject(const TextObject& textObject) {
  if (open_.empty() || textObject.GetPhrases().empty()) return;
  auto copy = std::make_unique<TextObject>(textObject);
  // The clips are in the form's space; the copies are only read, never drawn.
  copy->ClearClipping();
  for (const auto& phrase : copy->GetPhrases()) phrase->GetParams().matrix = phrase->GetParams().matrix * placement_;
  copies_->Append(std::move(copy));
}

}  // namespace Core
