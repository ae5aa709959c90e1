/*
 * Runs a cropper over a page's content under its lock; the rectangle overload builds the cropper
 * and passes it to the other.
 */
#include "core/page/copy/crop_page_elements.h"

#include "core/content/elements/editable_page_element_visitor.h"
#include "core/page/copy/page_element_cropper.h"
#include "core/page/page/page.h"

namespace Core {

void CropPageElements(Page& page, EditablePageElementVisitor& cropper) {
  const Page::ContentLock lock(page);
  cropper.VisitSequence(lock.GetContent());
}

void CropPageElements(Page& page, const Math::Rectangle& rect, std::vector<CroppedFormEntry>& formEntries,
                      std::vector<CroppedImageUse>& imageUses) {
  // The cropper ends with this call; its findings stay in the caller's two lists.
  PageElementCropper cropper(rect, formEntries, false, &imageUses);
  CropPageElements(page, cropper);
}

}  // namespace Core
