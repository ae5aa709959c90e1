#pragma once
// The on-screen caret (an insertion mark): drawn by the core unless flagged hidden or not for
// viewing, outlined in its colour while it is moved or resized. It shows no rows in the
// properties pane.

#include "main/annots/kinds/gui_markup_annotation.h"

namespace Annots {

class GUICaretAnnotation : public GUIMarkupAnnotation {
 public:
  using GUIMarkupAnnotation::GUIMarkupAnnotation;

  void Draw(Graphics::RenderTarget& target) override;
};

}  // namespace Annots
