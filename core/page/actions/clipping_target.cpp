/*
 * Finds where an element keeps its clipping by its run-time type, trying GraphicsObject and then
 * TextObject, and throws for other types.
 */
#include "core/page/actions/clipping_target.h"

#include <stdexcept>

#include "core/content/elements/clipping.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/text/text_object.h"

namespace Core {

// The caller gets a share in the list, so it can be kept for undo after SetClipping has replaced
// it in the element.
std::shared_ptr<CClipping> GetClipping(PageElement& element) {
  if (auto* graphics = dynamic_cast<GraphicsObject*>(&element)) return graphics->GetParams().clipping;
  if (auto* text = dynamic_cast<TextObject*>(&element)) return text->GetClipping();
  throw std::invalid_argument("Core::GetClipping: the element holds no clipping");
}

// Null is stored as it is and means no clipping.
void SetClipping(PageElement& element, std::shared_ptr<CClipping> clipping) {
  if (auto* graphics = dynamic_cast<GraphicsObject*>(&element)) {
    graphics->EditParams().clipping = std::move(clipping);
  } else if (auto* text = dynamic_cast<TextObject*>(&element)) {
    text->SetClipping(std::move(clipping));
  } else {
    throw std::invalid_argument("Core::SetClipping: the element holds no clipping");
  }
}

}  // namespace Core
