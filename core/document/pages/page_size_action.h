#pragma once
// Gives a page a new size: its MediaBox and CropBox both become (0, 0, width, height); undo puts
// the two boxes it replaced back.

#include "common/math/rectangle.h"
#include "core/document/history/rollable_action.h"

namespace Core {

class PageSizeAction : public RollableAction {
 public:
  PageSizeAction(int page, float width, float height);

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  // The middle of the page before (revert) or after (apply) the change.
  ActionLocation GetRevertLocation() const override;
  ActionLocation GetApplyLocation() const override;

 private:
  Math::Rectangle oldMediaBox_;
  Math::Rectangle newBox_;
  Math::Rectangle oldCropBox_;
};

}  // namespace Core
