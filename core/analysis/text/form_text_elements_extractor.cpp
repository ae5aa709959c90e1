/*
 * Recurses through Extract into the content of drawn forms, while descent_ tracks their placement.
 */
#include "core/analysis/text/form_text_elements_extractor.h"

#include "core/analysis/text/form_phrases_store_wrapper.h"
#include "core/content/elements/page_element_sequence.h"

namespace Core {

std::shared_ptr<PhrasesStoreWrapper> FormTextElementsExtractor::CreateGroup(int ordinal) {
  // The group copies the matrix, so it keeps this placement after Enter restores the outer one.
  return std::make_shared<FormPhrasesStoreWrapper>(ordinal, descent_.Placement());
}

void FormTextElementsExtractor::VisitRasterImage(const RasterImage& image) {
  descent_.Enter(image, [this](const PageElementSequence& content) { Extract(content); });
}

}  // namespace Core
