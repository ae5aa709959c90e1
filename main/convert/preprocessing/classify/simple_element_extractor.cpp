#include "main/convert/preprocessing/classify/simple_element_extractor.h"

#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/shadings/shading_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/page/page/page.h"

namespace Converter {

std::shared_ptr<SimpleElementExtractor::Elements> SimpleElementExtractor::ExtractElements(Core::Page& page) {
  SimpleElementExtractor extractor;
  return extractor.Extract(page);
}

std::shared_ptr<SimpleElementExtractor::Elements> SimpleElementExtractor::Extract(Core::Page& page) {
  elements_ = std::make_shared<Elements>();
  Core::Page::ContentLock lock(page);
  VisitSequence(lock.GetContent());
  return elements_;
}

void SimpleElementExtractor::VisitShadingImage(const Core::ShadingImage& element) {
  elements_->shadingImages.push_back(&element);
  elements_->all.push_back(&element);
}

void SimpleElementExtractor::VisitRasterImage(const Core::RasterImage& element) {
  elements_->rasterImages.push_back(&element);
  elements_->all.push_back(&element);
}

void SimpleElementExtractor::VisitInlineImage(const Core::InlineImage& element) {
  elements_->inlineImages.push_back(&element);
  elements_->all.push_back(&element);
}

void SimpleElementExtractor::VisitVectorImage(const Core::VectorImage& element) {
  elements_->vectorImages.push_back(&element);
  elements_->all.push_back(&element);
}

void SimpleElementExtractor::VisitTextObject(const Core::TextObject& element) {
  elements_->textObjects.push_back(&element);
  for (const auto& phrase : element.GetPhrases()) phrase->Accept(*this);
}

void SimpleElementExtractor::VisitPhrase(const Core::CPhrase& element) {
  elements_->phrases.push_back(&element);
  elements_->all.push_back(&element);
}

}  // namespace Converter
