#pragma once
// Whether an element is drawn under a clip of its own or of the graphics state.

#include "core/content/elements/clipping.h"
#include "core/content/elements/graphics_object.h"

namespace Converter::Preprocessing {

inline bool HasClip(const Core::GraphicsObject& element) {
  const auto& clipping = element.GetParams().clipping;
  return (clipping && clipping->GetCount() > 0) || element.GetElementClip() != nullptr;
}

}  // namespace Converter::Preprocessing
