#pragma once
// A matrix change of an element drawn within a rectangle of its own space (a clipped image moved
// or scaled): undo and redo show the middle of that rectangle under the old or the new matrix.

#include "common/math/rectangle.h"
#include "core/page/actions/matrix_object_action.h"

namespace Core {

class MatrixClippingAction : public MatrixObjectAction {
 public:
  MatrixClippingAction(GraphicsObject& element, int page, const Math::Rectangle& rect)
      : MatrixObjectAction(element, page), rect_(rect) {}

  ActionLocation GetRevertLocation() const override;
  ActionLocation GetApplyLocation() const override;

 private:
  Math::Rectangle rect_;
};

}  // namespace Core
