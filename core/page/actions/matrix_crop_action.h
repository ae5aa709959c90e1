#pragma once
// Crops an element to a parallelogram: apply clips it to the unit square under the new matrix,
// undo to the unit square under the old one; the element's own matrix stays as it is.

#include "core/page/actions/matrix_object_action.h"

namespace Core {

class MatrixCropAction : public MatrixObjectAction {
 public:
  using MatrixObjectAction::MatrixObjectAction;

 protected:
  void Change(Document* document, const Math::Matrix& matrix) override;
};

}  // namespace Core
