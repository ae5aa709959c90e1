#pragma once
// The crop job's step for one page: its element cropper walks the whole content of the page while
// the page's content is locked, so that readers and editors of the page wait for the walk. The
// lock is released also when the walk raises; the exception reaches the crop job.

namespace Core {
class EditablePageElementVisitor;
class Page;
}  // namespace Core

namespace OCR {

// `cropper` is the crop job's page element cropper over the page's crop rectangle, collecting the
// form uses that cross its edge.
void CropPageElements(Core::Page& page, Core::EditablePageElementVisitor& cropper);

}  // namespace OCR
