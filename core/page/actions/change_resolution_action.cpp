/*
 * Switches an element between the image and mask captured at construction and a resampled pair,
 * with Apply and Revert both going through Change.
 */
#include "core/page/actions/change_resolution_action.h"

#include "core/content/images/core_image.h"
#include "core/page/actions/action_page.h"

namespace Core {

// images_ is declared before the former images in the class, so it is ready when they are read
// from it here.
ChangeResolutionAction::ChangeResolutionAction(int mode, int page, float resolutionX, float resolutionY,
                                               GraphicsObject& element)
    : RollableAction(mode, page),
      element_(element),
      images_(element),
      resolutionX_(resolutionX),
      resolutionY_(resolutionY),
      formerImage_(images_.GetImage()),
      formerMask_(images_.GetMask()) {}

ChangeResolutionAction::~ChangeResolutionAction() = default;

void ChangeResolutionAction::Apply(Document* document) {
  // Checked before the resampling, so a page outside the list costs no image work.
  if (!ActionPage(document, page_)) return;
  // The source is the former image, not what the element shows now, so repeated applies do not add
  // up losses.
  if (formerImage_ && !resampledImage_) {
    resampledImage_ = Image::Resample(formerImage_, resolutionX_, resolutionY_, Image::kAverage);
    if (formerMask_) resampledMask_ = Image::Resample(formerMask_, resolutionX_, resolutionY_, Image::kAverage);
  }
  Change(document, resampledImage_, resampledMask_);
}

void ChangeResolutionAction::Revert(Document* document) { Change(document, formerImage_, formerMask_); }

void ChangeResolutionAction::Change(Document* document, const std::shared_ptr<Image>& image,
                                    const std::shared_ptr<Image>& mask) {
  // An element that showed no image is left alone, and its page is not refreshed.
  if (!image) return;
  ChangeContent(document, page_, [&](PageElementSequence&) { images_.Put(image, mask); });
}

ActionLocation ChangeResolutionAction::Location() const { return ActionLocation{page_, CentreOf(element_)}; }

}  // namespace Core
