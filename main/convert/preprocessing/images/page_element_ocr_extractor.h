#pragma once
// The extractor every converter derives from: a raster image that the page statistics select for
// recognition is recognised, and the recognised page (its images, graphics and text) is extracted
// where the image stood in paint order. Without an engine, when the image is not selected, when
// recognition fails or the conversion is cancelled, the image is kept as a picture; a failed
// recognition is logged with the image's number on the page and the page's number.

#include <memory>
#include <vector>

#include "main/convert/preprocessing/classify/page_element_extractor.h"
#include "main/convert/preprocessing/images/image_recognizer.h"

namespace Converter::Preprocessing {

class PageElementOCRExtractor : public PageElementExtractor {
 public:
  // `recognizers` may be empty: no recognition (MakeImageRecognizerFactory gives the engine's).
  PageElementOCRExtractor(OcrCallbacks callbacks, ImageRecognizerFactory recognizers);

  // Also lets go of the previous page's recognisers and their documents.
  void Reset() override;
  void VisitRasterImage(const Core::RasterImage& element) override;

  std::size_t GetRecognizerCount() const { return recognizers_.size(); }

 protected:
  // Records the recognised content through this class's own visits (not a derived extractor's),
  // and appends the recognised page's text blocks and tables to the current page's.
  virtual void AddRecognizedContent(const std::vector<const Core::PageElement*>& elements, PageData& recognised);
  bool TryRecognize(const Core::RasterImage& element);
  bool WantsRecognition(const Core::RasterImage& element) const;

 private:
  OcrCallbacks callbacks_;
  ImageRecognizerFactory factory_;
  std::vector<std::shared_ptr<ImageRecognizer>> recognizers_;
};

}  // namespace Converter::Preprocessing
