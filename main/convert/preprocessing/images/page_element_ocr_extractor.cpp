/*
 * Decides for each raster image of a page whether it is recorded as a picture or replaced by its
 * recognised content. VisitRasterImage filters, TryRecognize asks the factory for a recogniser and
 * runs it, and AddRecognizedContent feeds the result into the same recording calls that ordinary
 * page elements use. Whenever TryRecognize answers false, the visit falls back to recording the
 * original image.
 */
#include "main/convert/preprocessing/images/page_element_ocr_extractor.h"

#include <iostream>

#include "common/text_conversion.h"
#include "core/content/elements/page_element.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/shadings/shading_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/page/page/page.h"
#include "main/convert/document_statistics.h"
#include "main/convert/page_data.h"
#include "main/convert/preprocessing/text/form_text_elements.h"

namespace Converter::Preprocessing {

PageElementOCRExtractor::PageElementOCRExtractor(OcrCallbacks callbacks, ImageRecognizerFactory recognizers)
    : callbacks_(std::move(callbacks)), factory_(std::move(recognizers)) {}

void PageElementOCRExtractor::Reset() {
  recognizers_.clear();
  PageElementExtractor::Reset();
}

void PageElementOCRExtractor::VisitRasterImage(const Core::RasterImage& element) {
  // A form of text alone is written as its text (AddFormText), not as a picture of it.
  if (IsClippedAway(element) || IsTextForm(element)) return;
  const bool cancelled = callbacks_.cancelled && callbacks_.cancelled();
  // The cancel test comes first, so a cancelled conversion does not even create a recogniser.
  if (cancelled || !TryRecognize(element)) RecordRasterImage(element);
}

bool PageElementOCRExtractor::WantsRecognition(const Core::RasterImage& element) const {
  const PageData* data = CurrentPage();
  if (data == nullptr || data->page == nullptr || !data->statistics) return false;
  if (!data->statistics->HasSignificantImages()) return false;
  Math::Rectangle crop = data->page->GetCropBox();
  // A page with an empty crop box is measured as US Letter, 612 by 792 points.
  if (crop.IsEmpty()) crop = Math::Rectangle(0, 792, 612, 0);
  return data->statistics->IsSignificantImage(element, crop);
}

bool PageElementOCRExtractor::TryRecognize(const Core::RasterImage& element) {
  if (!factory_ || !WantsRecognition(element)) return false;
  std::shared_ptr<ImageRecognizer> recognizer = factory_(callbacks_);
  if (!recognizer) return false;  // no engine installed
  // CurrentPage and its page are not null here, because WantsRecognition has already refused both
  // cases.
  PageData& data = *CurrentPage();
  bool taken = recognizer->Recognize(element, *data.page);
  // A cancel that arrives during a successful run discards the result before anything is recorded
  // or counted.
  if (taken && callbacks_.cancelled && callbacks_.cancelled()) return false;
  if (taken) {
    // GetElements hands out plain pointers that own nothing, so the recogniser is kept until
    // Reset.
    recognizers_.push_back(recognizer);
    AddRecognizedContent(recognizer->GetElements(), recognizer->GetPageData());
  } else if (!(callbacks_.cancelled && callbacks_.cancelled())) {
    // The image stays a picture; the conversion goes on.
    std::clog << "kelo-pdf-5: conversion: image " << data.recognisedItems + 1 << " of page " << data.pageIndex + 1
              << " was not recognised: " << Common::WideToUtf8(recognizer->GetFailure()) << '\n';
  }
  // Failed attempts count as well, which keeps the image number in the log in step. It is raised
  // after the message, hence the + 1 there.
  ++data.recognisedItems;
  return taken;
}

void PageElementOCRExtractor::AddRecognizedContent(const std::vector<const Core::PageElement*>& elements,
                                                   PageData& recognised) {
  // Makes one pass over the list per kind, so content is recorded grouped by kind; the order of
  // the list survives only within a kind.
  const auto each = [&](Core::PageElementKind kind, const auto& record) {
    for (const Core::PageElement* element : elements) {
      if (element->GetKind() == kind) record(*element);
    }
  };
  // Goes to RecordRasterImage and not VisitRasterImage, so a recognised page's own images are not
  // sent to recognition again.
  each(Core::EPEK_RasterImage,
       [&](const Core::PageElement& e) { RecordRasterImage(static_cast<const Core::GraphicsObject&>(e)); });
  ClosePictureGroup();
  each(Core::EPEK_InlineImage,
       [&](const Core::PageElement& e) { RecordRasterImage(static_cast<const Core::GraphicsObject&>(e)); });
  each(Core::EPEK_ShadingImage, [&](const Core::PageElement& e) {
    PageElementExtractor::VisitShadingImage(static_cast<const Core::ShadingImage&>(e));
  });
  each(Core::EPEK_VectorImage, [&](const Core::PageElement& e) {
    PageElementExtractor::VisitVectorImage(static_cast<const Core::VectorImage&>(e));
  });
  // A text object is taken apart into its phrases, which are then handled just like the phrases
  // listed on their own below.
  each(Core::EPEK_TextObject, [&](const Core::PageElement& e) {
    for (const auto& phrase : static_cast<const Core::TextObject&>(e).GetPhrases()) {
      PageElementExtractor::VisitPhrase(*phrase);
    }
  });
  each(Core::EPEK_Phrase,
       [&](const Core::PageElement& e) { PageElementExtractor::VisitPhrase(static_cast<const Core::CPhrase&>(e)); });
  // Entries are copied behind those the page already has; the recogniser's own page data stays
  // unchanged.
  PageData& data = *CurrentPage();
  data.textBlocks.insert(data.textBlocks.end(), recognised.textBlocks.begin(), recognised.textBlocks.end());
  data.tables.insert(data.tables.end(), recognised.tables.begin(), recognised.tables.end());
}

}  // namespace Converter::Preprocessing
