/*
 * Joins the on-screen polyline to its core annotation: it picks the rows of the properties pane,
 * draws the shape in page space and supplies the hooks through which the shape base classes read,
 * store and rebuild. The core object is found by a cast at each call, so these hooks return null
 * or do nothing when it is not a polyline.
 */
#include "main/annots/kinds/gui_polyline_annotation.h"

#include "common/math/tetragon.h"
#include "core/annots/shapes/polyline_annotation.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "graphics/render_target.h"

namespace Annots {

namespace {

Core::PolylineAnnotation* AsPolyline(const std::shared_ptr<Core::Annotation>& annotation) {
  return dynamic_cast<Core::PolylineAnnotation*>(annotation.get());
}

}  // namespace

// The annotation is copied, not moved, because the last argument reads it as well and arguments
// are evaluated in no fixed order. The fill flag starts on when the core polyline has an interior
// colour.
GUIPolylineAnnotation::GUIPolylineAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                                             std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                                             std::shared_ptr<GUIAnnotationHost> host)
    : GUIFilledShapeAnnotation(annotation, page, std::move(info), view, std::move(host),
                               AsPolyline(annotation) && AsPolyline(annotation)->GetInteriorColor()) {}

Core::PolylineAnnotation* GUIPolylineAnnotation::GetPolyline() const { return AsPolyline(GetCoreAnnotation()); }

std::wstring GUIPolylineAnnotation::GetTypeName() const {
  return GetCoreAnnotation() && GetCoreAnnotation()->GetKind() == Core::Annotation::kPolyline ? L"Polyline" : L"";
}

std::shared_ptr<Controls::Properties> GUIPolylineAnnotation::GetProperties() {
  std::shared_ptr<Controls::Properties> tree;
  const auto page = BuildShapeProperties(tree);
  if (!page) return tree;
  if (const auto appearance = page->FindGroup(Text(L"IDS_FORM_PROPERTIES_APPEARANCE"))) {
    AddBorderRows(*appearance);
    const Core::PolylineAnnotation* polyline = GetPolyline();
    // Braces are told apart by their subject alone; they still get the interior colour row below.
    if (!polyline || polyline->GetSubject() != Core::PolylineAnnotation::GetBracesSubject()) AddFillRow(*appearance);
    AddInteriorColorRow(*appearance);
  }
  return tree;
}

void GUIPolylineAnnotation::Draw(Graphics::RenderTarget& target) {
  if (!IsShown() || !GetCoreAnnotation()) return;
  target.PushState();
  Graphics::Matrix transform;
  target.MultiplyTransform(Core::ToGraphicsMatrix(transform, GetPageToViewMatrix()));
  // The empty owner makes this pointer non-owning, so dropping the context does not delete the
  // caller's target.
  Core::DrawContext context(std::shared_ptr<Graphics::RenderTarget>(std::shared_ptr<void>(), &target));
  GetCoreAnnotation()->DrawIfVisible(context, false);
  // The target already carries the page-to-view matrix, so the frame stays in page units. Its
  // bound is upright: a 100 by 100 frame turned by 45 degrees gives about 141 by 141.
  Math::Tetragon frame(1.0f, 1.0f);
  GetPlacementMatrix().TransformTetragon(frame);
  DrawPageCallout(target, frame.GetBound(), true);
  target.PopState();
}

std::shared_ptr<Core::BorderStyle> GUIPolylineAnnotation::CoreBorderStyle() const {
  const Core::PolylineAnnotation* polyline = GetPolyline();
  return polyline ? polyline->GetBorderStyle() : nullptr;
}

void GUIPolylineAnnotation::StoreBorderStyle(std::shared_ptr<Core::BorderStyle> style) {
  if (Core::PolylineAnnotation* polyline = GetPolyline()) polyline->SetBorderStyle(std::move(style));
}

void GUIPolylineAnnotation::Rebuild() {
  if (Core::PolylineAnnotation* polyline = GetPolyline()) polyline->UpdateAppearance();
}

std::shared_ptr<Core::Color> GUIPolylineAnnotation::CoreInteriorColor() const {
  const Core::PolylineAnnotation* polyline = GetPolyline();
  return polyline ? polyline->GetInteriorColor() : nullptr;
}

void GUIPolylineAnnotation::StoreInteriorColor(std::shared_ptr<Core::Color> color) {
  if (Core::PolylineAnnotation* polyline = GetPolyline()) polyline->SetInteriorColor(std::move(color));
}

}  // namespace Annots
