#include "main/convert/text/txt_page_element_extractor.h"

#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"

namespace Converter::TxtConverter {

void PageElementExtractor::VisitRasterImage(const Core::RasterImage& element) {
  const auto form = std::dynamic_pointer_cast<Core::XObjectForm>(element.GetXObject());
  if (!form) {
    Preprocessing::PageElementOCRExtractor::VisitRasterImage(element);
    return;
  }
  // Loading stops nesting at this depth too; a form drawn inside itself goes no deeper.
  if (!form->GetContent() || formDepth_ >= Core::XObjectForm::kMaxNesting) return;
  ++formDepth_;
  VisitSequence(*form->GetContent());
  --formDepth_;
}

void PageElementExtractor::VisitPhrase(const Core::CPhrase& element) { result_.phrases[&element] = elementIndex_++; }

}  // namespace Converter::TxtConverter
