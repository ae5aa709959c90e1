#include "main/annots/kinds/gui_line_annotation.h"

#include "core/annots/markup/line_annotation.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "graphics/render_target.h"
#include "main/view/window/base_document_view.h"

namespace Annots {

namespace {

// View pixels from the segment that still hit the line.
constexpr float kHitPixels = 10.0f;

}  // namespace

GUILineAnnotation::GUILineAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                                     std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                                     std::shared_ptr<GUIAnnotationHost> host)
    : GUIShapeAnnotation(std::move(annotation), page, std::move(info), view, std::move(host)) {}

Core::LineAnnotation* GUILineAnnotation::GetLine() const {
  return dynamic_cast<Core::LineAnnotation*>(GetCoreAnnotation().get());
}

std::wstring GUILineAnnotation::GetTypeName() const {
  return GetCoreAnnotation() && GetCoreAnnotation()->GetKind() == Core::Annotation::kLine ? L"Line" : L"";
}

std::shared_ptr<Controls::Properties> GUILineAnnotation::GetProperties() {
  std::shared_ptr<Controls::Properties> tree;
  const auto page = BuildShapeProperties(tree);
  if (!page) return tree;
  if (const auto appearance = page->FindGroup(Text(L"IDS_FORM_PROPERTIES_APPEARANCE"))) AddBorderRows(*appearance);
  return tree;
}

void GUILineAnnotation::Draw(Graphics::RenderTarget& target) {
  if (!IsShown() || !GetCoreAnnotation()) return;
  const Math::Rectangle clip = GetViewRect();
  target.PushState();
  Graphics::Matrix transform;
  target.MultiplyTransform(Core::ToGraphicsMatrix(transform, GetPageToViewMatrix()));
  Core::DrawContext context(std::shared_ptr<Graphics::RenderTarget>(std::shared_ptr<void>(), &target));
  context.SetClip(clip);
  GetCoreAnnotation()->DrawIfVisible(context, false);
  DrawPageCallout(target, GetRect(), true);
  target.PopState();
}

bool GUILineAnnotation::HitTest(const Math::Point& point) const {
  const Core::LineAnnotation* line = GetLine();
  if (!line) return false;
  const Math::Point start = line->GetStart(), end = line->GetEnd();
  const float zoom = GetView() ? GetView()->GetZoom() : 100.0f;
  return point.GetDistanceToSegment(start.x, start.y, end.x, end.y) * zoom / 100.0f < kHitPixels;
}

std::shared_ptr<Core::BorderStyle> GUILineAnnotation::CoreBorderStyle() const {
  const Core::LineAnnotation* line = GetLine();
  return line ? line->GetBorderStyle() : nullptr;
}

void GUILineAnnotation::StoreBorderStyle(std::shared_ptr<Core::BorderStyle> style) {
  if (Core::LineAnnotation* line = GetLine()) line->SetBorderStyle(std::move(style));
}

void GUILineAnnotation::Rebuild() {
  if (Core::LineAnnotation* line = GetLine()) line->UpdateAppearance();
}

}  // namespace Annots
