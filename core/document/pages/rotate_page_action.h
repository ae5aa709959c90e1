#pragma once
// Turns a page to a new rotation and back. Each way remembers the angle it replaced, so redo
// after undo gives the angle of the first apply whatever happened to the page in between.

#include "core/document/history/rollable_action.h"

namespace Core {

class CRotate_Page_Action : public RollableAction {
 public:
  // `angle` in degrees, clockwise, a multiple of 90.
  CRotate_Page_Action(int mode, int page, int angle);

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  int newAngle_;
  int oldAngle_ = 0;
};

}  // namespace Core
