#pragma once
// The recogniser the conversions use: one engine job per image (OCRRecognizer), the result loaded
// as a document of its own, the elements of its first page moved onto the image's place on the
// source page, and that page analysed for text blocks and tables as the word-processing output
// allows them (at most 63 columns). The recogniser owns the recognised document, so the elements
// and page data it hands out stay valid while it is held.
//
// A recognition succeeds when the recognised page holds both text and an image; anything less
// (an engine error, a cancel, a result that does not load) counts as failed and is told by
// GetFailure. The engine's result file is deleted once it is loaded (the document keeps it open).
// Runs on the conversion's worker thread.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/math/matrix.h"
#include "main/convert/page_data.h"
#include "main/convert/preprocessing/classify/simple_element_extractor.h"
#include "main/convert/preprocessing/images/image_recognizer.h"
#include "main/ocr/engine/abby_ocr.h"

namespace Core {
class Document;
class Image;
class PageTableContext;
class BaseCellTextParamAnalyser;
}  // namespace Core

namespace Converter {

class ImageRecognizer : public Preprocessing::ImageRecognizer {
 public:
  // The recognition progress of `callbacks` receives the job's progress as 0 to 0.5 and the
  // analysis of its result as 0.5 to 1.
  ImageRecognizer(Preprocessing::OcrCallbacks callbacks, OCR::RecognitionParameters parameters);
  ~ImageRecognizer() override;
  ImageRecognizer(const ImageRecognizer&) = delete;
  ImageRecognizer& operator=(const ImageRecognizer&) = delete;

  // Maps the recognised page's space onto the source page's; the identity at first.
  void SetTransform(const Math::Matrix& transform) { transform_ = transform; }
  // The image recognised: recognised elements without a clip of their own take its clip.
  void SetSourceImage(const Core::RasterImage* image) { source_ = image; }
  bool Recognize(const std::shared_ptr<Core::Image>& bitmap);

  // The image as the page draws it: its placement, its bitmap (a rendering when it is turned or
  // masked), then Recognize.
  bool Recognize(const Core::RasterImage& image, Core::Page& page) override;
  const std::vector<const Core::PageElement*>& GetElements() const override;
  PageData& GetPageData() override;

  // The recognised page's elements by kind; null before a result loaded.
  std::shared_ptr<SimpleElementExtractor::Elements> GetElementLists() const { return elements_; }
  // Null when no page data was built.
  std::shared_ptr<PageData> GetPageDataPointer() const { return pageData_; }
  Core::Document* GetRecognizedDocument() const { return document_.get(); }
  // Why the last recognition failed; empty after a success.
  std::wstring GetFailure() const override { return failure_; }

  // The cell-text rules the result is analysed with.
  static std::shared_ptr<Core::BaseCellTextParamAnalyser> MakeCellTextAnalyser(int rotation);

 private:
  bool Cancelled() const { return callbacks_.cancelled && callbacks_.cancelled(); }
  void LoadResult(const std::filesystem::path& path);
  void AdjustElements();
  std::shared_ptr<PageData> BuildPageData(Core::Page& page);
  void Release();

  Preprocessing::OcrCallbacks callbacks_;
  OCR::RecognitionParameters parameters_;
  Math::Matrix transform_;
  const Core::RasterImage* source_ = nullptr;
  std::unique_ptr<Core::Document> document_;
  std::shared_ptr<SimpleElementExtractor::Elements> elements_;
  std::shared_ptr<PageData> pageData_;
  // The analysis that the page data's text blocks live in, and the elements it made.
  std::unique_ptr<Core::PageTableContext> analysis_;
  std::vector<std::unique_ptr<Core::PageElement>> made_;
  std::wstring failure_;
};

// Makes a recogniser per image over the parameters, none while no engine is installed.
Preprocessing::ImageRecognizerFactory MakeImageRecognizerFactory(OCR::RecognitionParameters parameters);
// The recognition parameters of a conversion: caption "Recognized", product, user and the
// recognition language of the program's settings. GUI thread.
OCR::RecognitionParameters ConversionRecognitionParameters();

}  // namespace Converter
