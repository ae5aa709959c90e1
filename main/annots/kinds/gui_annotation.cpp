#include "main/annots/kinds/gui_annotation.h"

#include <algorithm>
#include <cmath>

#include "core/annots/annotations/annotation.h"
#include "core/content/color/color.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "graphics/render_target.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/view/layout/page_info.h"
#include "main/view/window/base_document_view.h"

namespace Annots {

GUIAnnotation::GUIAnnotation(std::shared_ptr<Core::Annotation> annotation) : annotation_(std::move(annotation)) {}

GUIAnnotation::~GUIAnnotation() = default;

std::shared_ptr<Controls::Properties> GUIAnnotation::GetProperties() {
  return std::make_shared<Controls::Properties>();
}

void GUIAnnotation::Bind(Core::Page* page, std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                         std::shared_ptr<GUIAnnotationHost> host) {
  page_ = page;
  pageInfo_ = std::move(info);
  view_ = view;
  host_ = std::move(host);
}

int GUIAnnotation::GetPageNumber() const { return pageInfo_ ? pageInfo_->GetPageIndex() : -1; }

Math::Rectangle GUIAnnotation::GetRect() const { return annotation_ ? annotation_->GetRect() : Math::Rectangle(); }

Math::Matrix GUIAnnotation::GetPlacementMatrix() const {
  return annotation_ ? annotation_->GetMatrix() : Math::Matrix();
}

bool GUIAnnotation::IsDeleted() const { return annotation_ && annotation_->IsDeleted(); }

Core::Document* GUIAnnotation::GetDocument() const { return host_ ? host_->GetDocument() : nullptr; }

std::wstring GUIAnnotation::Text(const std::wstring& key) const { return host_ ? host_->GetString(key) : key; }

Math::Matrix GUIAnnotation::PageToView(bool snapped) const {
  if (!page_ || !view_ || !pageInfo_) return {};
  Math::Matrix matrix = page_->GetPageToDeviceMatrix(view_->GetZoom(), static_cast<float>(view_->GetRotation()), true);
  const Math::Rectangle placed = pageInfo_->GetPageRect();
  const float left = std::min(placed.left, placed.right);
  const float top = std::min(placed.top, placed.bottom);
  if (snapped)
    matrix.Translate(std::floor(left) + 0.05f, std::floor(top) + 0.05f, false);
  else
    matrix.Translate(left, top, false);
  return matrix;
}

Math::Matrix GUIAnnotation::GetPageToViewMatrix() const { return PageToView(true); }

Math::Rectangle GUIAnnotation::GetViewRect() const {
  Math::Rectangle rect = GetRect();
  return PageToView(false).TransformRectangle(rect);
}

bool GUIAnnotation::HitTest(const Math::Point& point) const {
  if (!annotation_) return false;
  const Math::Rectangle& rect = annotation_->GetRect();
  return point.x >= std::min(rect.left, rect.right) && point.x <= std::max(rect.left, rect.right) &&
         point.y >= std::min(rect.top, rect.bottom) && point.y <= std::max(rect.top, rect.bottom);
}

bool GUIAnnotation::DrawAppearance(Graphics::RenderTarget& target) {
  if (!annotation_ || !annotation_->GetAppearance()) return false;
  target.PushState();
  Graphics::Matrix transform;
  target.SetTransform(Core::ToGraphicsMatrix(transform, GetPageToViewMatrix()));
  // The drawing context shares the target without owning it: the view keeps it.
  Core::DrawContext context(std::shared_ptr<Graphics::RenderTarget>(std::shared_ptr<void>(), &target));
  annotation_->DrawIfVisible(context, false);
  target.PopState();
  return true;
}

unsigned long GUIAnnotation::GetColor() const {
  const auto& color = annotation_ ? annotation_->GetColor() : nullptr;
  if (!color) return 0;
  const std::uint32_t rgb = color->GetRGB(0);
  // 0xFFRRGGBB to 0x00BBGGRR.
  return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

void GUIAnnotation::SetColor(unsigned long color) {
  if (!annotation_) return;
  annotation_->SetColor(static_cast<std::uint32_t>(color & 0xFFFFFFu));
  Changed();
}

}  // namespace Annots
