#include "core/annots/widgets/variable_text_widget.h"

#include "core/annots/widgets/widget_appearance.h"

namespace Core {

void VariableTextWidget::LayOut() {
  if (!IsAttached()) UpdateAppearance();
}

void VariableTextWidget::SetCaretAtPagePoint(const Math::Point& point) {
  LayOut();
  SetCaretAtPoint(ToAppearance(point));
}

void VariableTextWidget::ExtendSelectionToPagePoint(const Math::Point& point) {
  LayOut();
  ExtendSelectionToPoint(ToAppearance(point));
}

bool VariableTextWidget::IsInSelectionAtPagePoint(const Math::Point& point) {
  LayOut();
  return IsInSelection(ToAppearance(point));
}

Math::Rectangle VariableTextWidget::GetCaretPageRect() {
  LayOut();
  Math::Rectangle caret = GetCaretRect();
  WidgetAppearance::AppearanceMatrix(*this).TransformRectangle(caret);
  caret.Normalize();
  return caret;
}

Math::Point VariableTextWidget::ToAppearance(const Math::Point& point) const {
  Math::Point mapped = point;
  return WidgetAppearance::AppearanceMatrix(*this).GetInverse().TransformPoint(mapped);
}

}  // namespace Core
