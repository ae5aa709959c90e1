/*
 * Computes the centre from the drawing's bounds at the time of the call, so the location follows
 * the drawing after each step.
 */
#include "core/content/elements/matrix_vector_image_action.h"

#include <cmath>

namespace Core {

ActionLocation MatrixVectorImageAction::Location() const {
  const Math::Rectangle box = image_->GetBoundingRect();
  const float width = std::fabs(box.right - box.left);
  const float height = std::fabs(box.top - box.bottom);
  return ActionLocation{GetPage(), Math::Point(box.left + width * 0.5f, box.bottom + height * 0.5f)};
}

}  // namespace Core
