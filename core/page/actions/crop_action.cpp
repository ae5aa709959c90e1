/*
 * Switches an element between two states, each a matrix with an image and mask: the one captured
 * at construction and the cropped one. Change sets the parts of a state together under the page's
 * content lock.
 */
#include "core/page/actions/crop_action.h"

#include "core/content/images/core_image.h"
#include "core/page/actions/action_page.h"

namespace Core {

// The old matrix and former images are read here, so the action must be built before the element
// is altered.
CropAction::CropAction(int mode, int page, const Math::Rectangle& crop, const Math::Matrix& newMatrix,
                       GraphicsObject& element)
    : RollableAction(mode, page),
      crop_(crop),
      element_(element),
      images_(element),
      newMatrix_(newMatrix),
      oldMatrix_(element.GetParams().matrix),
      formerImage_(images_.GetImage()),
      formerMask_(images_.GetMask()) {}

CropAction::~CropAction() = default;

void CropAction::Apply(Document* document) {
  if (!ActionPage(document, page_)) return;
  if (formerImage_ && !croppedImage_) {
    croppedImage_ = Image::Crop(formerImage_, crop_);
    if (formerMask_) croppedMask_ = Image::Crop(formerMask_, crop_);
  }
  Change(document, newMatrix_, croppedImage_, croppedMask_);
}

void CropAction::Revert(Document* document) { Change(document, oldMatrix_, formerImage_, formerMask_); }

void CropAction::Change(Document* document, const Math::Matrix& matrix, const std::shared_ptr<Image>& image,
                        const std::shared_ptr<Image>& mask) {
  ChangeContent(document, page_, [&](PageElementSequence&) {
    // Matrix and image must change together: an image cropped to its left half needs a matrix half
    // as wide, or that half would be stretched over the whole former area.
    element_.EditParams().matrix = matrix;
    // An element that showed no image keeps what it has.
    if (image) images_.Put(image, mask);
    element_.ResetCrop();
  });
}

ActionLocation CropAction::Location() const { return ActionLocation{page_, CentreOf(element_)}; }

}  // namespace Core
