/*
 * Gives each direction its own place to show: a square from 0 to 10, moved from the identity
 * matrix by 100 to the right, gives (5, 5) on undo and (105, 5) on redo.
 */
#include "core/page/actions/matrix_clipping_action.h"

#include "core/page/actions/action_page.h"

namespace Core {

ActionLocation MatrixClippingAction::GetRevertLocation() const {
  return ActionLocation{page_, RectangleCentre(rect_, GetOldMatrix())};
}

ActionLocation MatrixClippingAction::GetApplyLocation() const {
  return ActionLocation{page_, RectangleCentre(rect_, GetNewMatrix())};
}

}  // namespace Core
