/*
 * Walks a page's content and collects copies of the text found inside forms, with each phrase's
 * matrix taken to the page. The visitor overrides steer the walk: descent_ tracks the forms
 * entered and their placement, and VisitTextObject copies only while inside one.
 */
#include "core/analysis/text/placed_form_text.h"

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/text/text_object.h"

namespace Core {

PlacedFormText::PlacedFormText(const PageElementSequence& content) : copies_(std::make_shared<PageElementSequence>()) {
  VisitSequence(content);
}

// Not calling the base visitor leaves out everything nested in the artifact.
void PlacedFormText::VisitBDC(const BDCElement& element) {
  if (!element.IsPageNumberingArtifact()) PageElementVisitor::VisitBDC(element);
}

void PlacedFormText::VisitRasterImage(const RasterImage& image) {
  descent_.Enter(image, [this](const PageElementSequence& content) { VisitSequence(content); });
}

void PlacedFormText::VisitTextObject(const TextObject& textObject) {
  if (!descent_.Inside() || textObject.GetPhrases().empty()) return;
  auto copy = std::make_unique<TextObject>(textObject);
  // The clips are in the form's space; the copies are only read, never drawn.
  copy->ClearClipping();
  // The phrase's own matrix applies first, then the form placement; swapped, the phrase's offset
  // would escape the form's scale.
  for (const auto& phrase : copy->GetPhrases())
    phrase->EditParams().matrix = phrase->GetParams().matrix * descent_.Placement();
  copies_->Append(std::move(copy));
}

}  // namespace Core
