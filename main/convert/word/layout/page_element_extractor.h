#pragma once
// The Word output's page element extractor: pictures gather in groups of up to 10 and simple
// vector graphics in groups of up to 100 before larger groups become complex pictures; images the
// page statistics select are recognised first, reporting their progress to the driver.

#include "main/convert/preprocessing/images/page_element_ocr_extractor.h"

namespace Converter::WordConverter {

class PageElementExtractor : public Preprocessing::PageElementOCRExtractor {
 public:
  using Preprocessing::PageElementOCRExtractor::PageElementOCRExtractor;

 protected:
  void FinishPage() override;
};

}  // namespace Converter::WordConverter
