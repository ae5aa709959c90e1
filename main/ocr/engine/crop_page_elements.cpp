#include "main/ocr/engine/crop_page_elements.h"

#include "core/content/elements/editable_page_element_visitor.h"
#include "core/page/page/page.h"

namespace OCR {

void CropPageElements(Core::Page& page, Core::EditablePageElementVisitor& cropper) {
  const Core::Page::ContentLock lock(page);
  cropper.VisitSequence(lock.GetContent());
}

}  // namespace OCR
