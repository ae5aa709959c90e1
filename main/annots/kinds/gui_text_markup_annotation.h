#pragma once
// The on-screen highlight, underline, squiggly or strike-out: drawn by the core (outlined in its
// colour while moved or resized); when the core draws nothing, its rectangle filled in its colour
// unless its border width is 0. It shows no rows in the properties pane.

#include "main/annots/kinds/gui_markup_annotation.h"

namespace Annots {

class GUITextMarkupAnnotation : public GUIMarkupAnnotation {
 public:
  using GUIMarkupAnnotation::GUIMarkupAnnotation;

  void Draw(Graphics::RenderTarget& target) override;
};

}  // namespace Annots
