#pragma once
// The page element extractor of the plain-text output: every phrase gets its draw-order number,
// also one its clip hides (plain text keeps all of a page's text), and the content of form
// XObjects is visited where the form is drawn. Only text is made into output; images and
// graphics are left as the shared extraction groups them.

#include "main/convert/preprocessing/images/page_element_ocr_extractor.h"

namespace Converter::TxtConverter {

class PageElementExtractor : public Preprocessing::PageElementOCRExtractor {
 public:
  using Preprocessing::PageElementOCRExtractor::PageElementOCRExtractor;

  void VisitRasterImage(const Core::RasterImage& element) override;
  void VisitPhrase(const Core::CPhrase& element) override;

 protected:
  void FinishPage() override {}

 private:
  int formDepth_ = 0;
};

}  // namespace Converter::TxtConverter
