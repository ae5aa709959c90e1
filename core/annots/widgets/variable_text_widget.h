#pragma once
// A widget that edits a variable text: a text field's widget or a combo box. The editor on screen
// works in page space while the text is laid out in the appearance, so a page point is carried
// into the appearance by the inverse of the appearance matrix and the caret back by the matrix.
// A text not laid out yet is laid out first. The selection is drawn on screen only, over the
// appearance, never into it.

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/widgets/variable_text.h"

namespace Graphics {
class RenderTarget;
}

namespace Core {

class VariableTextWidget : public WidgetAnnotation, public VariableText {
 public:
  explicit VariableTextWidget(Repository* repository) : WidgetAnnotation(repository) {}

  // The appearance, then on screen (unless forced) the selection over it.
  void Draw(const DrawContext& context, bool force) override;
  // Fills the selected glyphs' boxes in a translucent blue; the target's transform is the
  // appearance space.
  void DrawSelection(Graphics::RenderTarget& target);

  void SetCaretAtPagePoint(const Math::Point& point);
  void ExtendSelectionToPagePoint(const Math::Point& point);
  bool IsInSelectionAtPagePoint(const Math::Point& point);
  // The caret's line in page space.
  Math::Rectangle GetCaretPageRect();
  // The page point in appearance space (rotation, then the rectangle).
  Math::Point ToAppearance(const Math::Point& point) const;

 private:
  void LayOut();
};

}  // namespace Core
