#include "main/tools/edit/clipping_mng.h"

#include <algorithm>

#include "core/content/elements/clipping.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "core/document/document/document.h"
#include "core/page/actions/clipping_action.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/paint_clips.h"

namespace Tools {

namespace {

Math::Rectangle BoxOf(Core::CClip_Object& clip) {
  Math::Rectangle box = clip.GetBoundingBox();
  box.Normalize();
  return box;
}

bool Usable(const Math::Rectangle& box) { return box.GetWidth() > 0 && box.GetHeight() > 0; }

}  // namespace

ClippingMng::~ClippingMng() = default;

void ClippingMng::Clear() {
  transformer_.reset();
  element_ = nullptr;
  page_ = -1;
}

int ClippingMng::HitTest(const Math::Point& pagePoint) const {
  if (transformer_) {
    const int hit = transformer_->HitTest(pagePoint);
    if (hit != kNoHit) return hit;
  }
  if (element_ && element_->GetParams().clipping) {
    const auto& clipping = *element_->GetParams().clipping;
    for (const auto& clip : clipping.Clips()) {
      const Math::Rectangle box = BoxOf(*clip);
      if (Usable(box) && box.Contains(pagePoint)) return kMoveCursor;
    }
  }
  return 3;
}

void ClippingMng::Select(Core::Document* document, const std::shared_ptr<Core::CClip_Object>& clip,
                         const Math::Rectangle& box) {
  clipMatrix_.SetElements(box.GetWidth(), 0, 0, box.GetHeight(), box.left, box.bottom);
  transformer_ = std::make_unique<ClippingTransformer>(document, page_, clipMatrix_, *element_);
  transformer_->SetClip(clip);
  transformer_->SetViewMatrix(viewMatrix_);
  transformer_->SetActive(true);
  transformer_->RebuildAnchors();
}

void ClippingMng::OnMouseDown(const Math::Point& pagePoint, const Math::IntegerPoint& viewPoint,
                              Core::Document* document) {
  if (!element_ || !PageHoldsElement(document, page_, element_)) {
    Clear();
    return;
  }
  if (transformer_ && transformer_->HitTest(pagePoint) != kNoHit) {
    transformer_->BeginDrag(pagePoint, true);
    return;
  }
  if (const auto& clipping = element_->GetParams().clipping) {
    // The first clip of the list that holds the point.
    for (const std::shared_ptr<Core::CClip_Object>& clip : clipping->Clips()) {
      const Math::Rectangle box = BoxOf(*clip);
      if (!Usable(box) || !box.Contains(pagePoint)) continue;
      Select(document, clip, box);
      transformer_->BeginDrag(pagePoint, true);
      return;
    }
  }
  Begin(viewPoint, -1);
}

bool ClippingMng::OnMouseMove(const Math::Point& pagePoint, const Math::IntegerPoint& viewPoint, int width, int height,
                              bool buttonDown) {
  if (transformer_ && transformer_->IsDragging()) {
    transformer_->Drag(pagePoint);
    return true;
  }
  return buttonDown && Track(viewPoint, width, height);
}

void ClippingMng::OnMouseUp(const Math::Point& pagePoint, const Math::IntegerPoint& viewPoint, int width, int height,
                            Core::Document* document, const Math::Matrix& toPage, const Math::Rectangle& pageRect) {
  if (transformer_ && transformer_->IsDragging()) {
    transformer_->EndDrag(pagePoint, pageRect);
  } else if (End(viewPoint, width, height)) {
    CreateClipFromBand(document, toPage, pageRect);
  }
  Reset();
  if (transformer_) {
    transformer_->SetViewMatrix(viewMatrix_);
    transformer_->RebuildAnchors();
  }
}

void ClippingMng::CreateClipFromBand(Core::Document* document, const Math::Matrix& toPage,
                                     const Math::Rectangle& pageRect) {
  const Math::Rectangle band = GetBand();
  if (!(band.GetWidth() > 1 && band.GetHeight() > 1) || !element_ || !PageHoldsElement(document, page_, element_))
    return;
  Math::Point a(band.left, band.top);
  Math::Point b(band.right, band.bottom);
  toPage.TransformPoint(a);
  toPage.TransformPoint(b);
  Math::Rectangle rect(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
  Math::Rectangle limits = pageRect;
  limits.Normalize();
  const float overlapX = std::min(rect.right, limits.right) - std::max(rect.left, limits.left);
  const float overlapY = std::min(rect.top, limits.top) - std::max(rect.bottom, limits.bottom);
  if (!(overlapX >= 0.0001f && overlapY >= 0.0001f)) return;
  auto path = std::make_shared<Core::VectorImage>(Core::GraphicsStateParams());
  path->AppendRectangle(rect.left, rect.bottom, rect.GetWidth(), rect.GetHeight());
  path->SetClip(true, false);
  auto clip = std::make_shared<Core::CVector_Clip_Object>(std::move(path));
  std::unique_ptr<Core::RollableAction> step = std::make_unique<Core::ClippingAction>(1, *element_, clip, page_, rect);
  step->Apply(document);
  CommitContentStep(document, page_, element_, std::move(step));
  Select(document, clip, BoxOf(*clip));
}

void ClippingMng::DeleteSelectedClip(Core::Document* document) {
  if (!transformer_ || !element_) return;
  const std::shared_ptr<Core::CClip_Object> clip = transformer_->GetClip();
  transformer_.reset();
  if (!clip || !PageHoldsElement(document, page_, element_)) return;
  std::unique_ptr<Core::RollableAction> step =
      std::make_unique<Core::ClippingAction>(0, *element_, clip, page_, BoxOf(*clip));
  step->Apply(document);
  CommitContentStep(document, page_, element_, std::move(step));
}

void ClippingMng::SetViewMatrix(const Math::Matrix& view) {
  viewMatrix_ = view;
  if (transformer_ && !transformer_->IsDragging()) transformer_->SetViewMatrix(view);
}

void ClippingMng::Draw(Graphics::RenderTarget& target) {
  if (transformer_ && transformer_->IsActive()) transformer_->Paint(target);
  if (!IsActive()) return;
  const Math::Rectangle band = GetBand();
  const Graphics::Rect<float> rect(band.left, band.top, band.right, band.bottom);
  target.FillRectangle(rect, std::make_shared<Graphics::SolidBrush>(kClipFillColor));
  Graphics::StrokeParameters stroke;
  stroke.miterLimit = 10;
  target.StrokeRectangle(rect, std::make_shared<Graphics::SolidBrush>(0xFFA00A0Au), 1.0f, stroke);
}

}  // namespace Tools
