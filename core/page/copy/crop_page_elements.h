#pragma once
// The crop job's step for one page: an element cropper walks the whole content of the page while
// the page's content is locked, so that readers and editors of the page wait for the walk. The
// lock is released also when the walk raises; the exception reaches the crop job.

#include <vector>

#include "common/math/rectangle.h"

namespace Core {

struct CroppedFormEntry;
struct CroppedImageUse;
class EditablePageElementVisitor;
class Page;

// `cropper` walks the page's content sequence.
void CropPageElements(Page& page, EditablePageElementVisitor& cropper);
// The page's content cut to `rect` (page space) by a collecting page element cropper: the form
// uses crossing its edge go to `formEntries`, the image uses kept to `imageUses`.
void CropPageElements(Page& page, const Math::Rectangle& rect, std::vector<CroppedFormEntry>& formEntries,
                      std::vector<CroppedImageUse>& imageUses);

}  // namespace Core
