/*
 * Shows the middle of the element's unit square under its matrix, or no point when the element is
 * not a GraphicsObject.
 */
#include "core/page/actions/image_action.h"

#include "core/page/actions/action_page.h"

namespace Core {

ActionLocation ImageAction::Location() const {
  const auto* image = dynamic_cast<const GraphicsObject*>(&GetElement());
  return ActionLocation{page_, image ? CentreOf(*image) : ActionLocation::NoPoint()};
}

}  // namespace Core
