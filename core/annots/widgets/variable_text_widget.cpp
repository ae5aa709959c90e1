/*
 * Draws the text selection over a widget's appearance on screen and answers caret and hit-test
 * questions asked in page space. Page points first go through LayOut, which has the appearance
 * built if the text has no area yet, then through ToAppearance into the space of the laid-out
 * lines, where VariableText does the work. The caret rectangle takes the opposite way out.
 */
#include "core/annots/widgets/variable_text_widget.h"

#include "core/annots/widgets/widget_appearance.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {

// The top byte is the alpha: 0x40 of 0xFF, about a quarter opaque, so the glyphs under the fill
// stay visible.
constexpr std::uint32_t kSelectionArgb = 0x401C61ACu;

void VariableTextWidget::Draw(const DrawContext& context, bool force) {
  WidgetAnnotation::Draw(context, force);
  const std::shared_ptr<Graphics::RenderTarget>& target = context.GetTarget();
  if (force || !context.IsScreen() || !target || !IsAttached()) return;
  const Graphics::Matrix saved = target->GetTransform();
  Graphics::Matrix appearance;
  target->MultiplyTransform(ToGraphicsMatrix(appearance, WidgetAppearance::AppearanceMatrix(*this)));
  DrawSelection(*target);
  // Put back so that later drawing on this target does not inherit the appearance matrix.
  target->SetTransform(saved);
}

void VariableTextWidget::DrawSelection(Graphics::RenderTarget& target) {
  const std::vector<Math::Rectangle> rects = GetSelectionRects();
  if (rects.empty()) return;
  auto shape = std::make_shared<Graphics::Geometry>();
  for (const Math::Rectangle& rect : rects) {
    shape->BeginFigure(Graphics::Point<float>(rect.left, rect.bottom));
    shape->LineTo(Graphics::Point<float>(rect.right, rect.bottom));
    shape->LineTo(Graphics::Point<float>(rect.right, rect.top));
    shape->LineTo(Graphics::Point<float>(rect.left, rect.top));
    shape->EndFigureClose();
  }
  target.FillGeometry(shape, std::make_shared<Graphics::SolidBrush>(kSelectionArgb));
}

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
  // The rotation can carry the rectangle's edges past each other, so they are put in order again.
  caret.Normalize();
  return caret;
}

Math::Point VariableTextWidget::ToAppearance(const Math::Point& point) const {
  Math::Point mapped = point;
  return WidgetAppearance::AppearanceMatrix(*this).GetInverse().TransformPoint(mapped);
}

}  // namespace Core
