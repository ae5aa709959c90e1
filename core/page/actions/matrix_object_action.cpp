/*
 * Writes the new or old matrix into the element's parameters through ChangeContent, and locates
 * each direction at the unit square's centre under the matrix that direction sets.
 */
#include "core/page/actions/matrix_object_action.h"

#include "core/page/actions/action_page.h"

namespace Core {

void MatrixObjectAction::Change(Document* document, const Math::Matrix& matrix) {
  ChangeContent(document, page_, [&](PageElementSequence&) { element_.EditParams().matrix = matrix; });
}

ActionLocation MatrixObjectAction::GetRevertLocation() const { return ActionLocation{page_, UnitCentre(oldMatrix_)}; }

ActionLocation MatrixObjectAction::GetApplyLocation() const { return ActionLocation{page_, UnitCentre(newMatrix_)}; }

}  // namespace Core
