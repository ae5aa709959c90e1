#pragma once
// The HTML output's page element extractor: pictures gather in groups of up to 10 and simple
// vector graphics in groups of up to 100 before larger groups are split into complex pictures,
// as the word-processing output does.

#include "main/convert/preprocessing/images/page_element_ocr_extractor.h"

namespace Converter::HtmlConverter {

class PageElementExtractor : public Preprocessing::PageElementOCRExtractor {
 public:
  using Preprocessing::PageElementOCRExtractor::PageElementOCRExtractor;

 protected:
  void FinishPage() override;
};

}  // namespace Converter::HtmlConverter
