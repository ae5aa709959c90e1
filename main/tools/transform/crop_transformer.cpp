#include "main/tools/transform/crop_transformer.h"

#include <algorithm>

#include "core/content/elements/graphics_object.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/document/history/dummy_action.h"
#include "core/page/actions/action_page.h"
#include "core/page/actions/crop_action.h"
#include "core/page/actions/matrix_crop_action.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/render_state_guard.h"
#include "main/tools/transform/scale_matrix_anchor.h"

namespace Tools {

namespace {

constexpr std::uint32_t kCropColor = 0xFF2F0000u;

// The unit rectangle under `matrix`, its bound.
Math::Rectangle UnitBound(const Math::Matrix& matrix) {
  Math::Rectangle bound = MapUnitSquare(matrix).GetBound();
  bound.Normalize();
  return bound;
}

}  // namespace

CropTransformer::CropTransformer(Core::Document* document, int pageIndex, Core::GraphicsObject& image)
    : ImageTransformer(document, pageIndex, image, false) {
  SetFrameColor(0x102F0000);
  CreateAnchors<ScaleMatrixAnchor>();
  const Math::Matrix whole = GetImageMatrix();
  SetCropClip(&whole);
}

CropTransformer::~CropTransformer() { SetCropClip(nullptr); }

void CropTransformer::SetCropClip(const Math::Matrix* matrix) {
  Core::Page* page = LoadedPage(GetOwner(), GetPageIndex());
  if (!page || !IsElementAlive()) return;
  {
    Core::Page::ContentLock lock(*page);
    if (matrix)
      GetElement()->CropToMatrix(*matrix);
    else
      GetElement()->ResetCrop();
  }
  Core::RefreshPage(*page);
}

int CropTransformer::HitTest(const Math::Point& point) const {
  return HitHandlesOrUnitSquare(point, GetObjectMatrix());
}

Math::Rectangle CropTransformer::GetImageLimits() const { return UnitBound(GetImageMatrix()); }

void CropTransformer::EndDrag(const Math::Point& point, const Math::Rectangle&) {
  // Within the image rather than the page.
  MatrixTransformer::EndDrag(point, GetImageLimits());
  ReleaseAnchor();
  RebuildAnchors();
  Core::Document* document = GetOwner();
  if (!document || !IsElementAlive()) return;
  Core::GraphicsObject& image = *GetElement();
  const Math::Matrix reference = image.GetElementClip() ? image.GetElementClipMatrix() : GetImageMatrix();
  if (reference == GetObjectMatrix()) return;
  // Shown at once; the undo step comes when the crop ends.
  Core::MatrixCropAction clip(image, GetPageIndex());
  clip.SetMatrices(reference, GetObjectMatrix());
  clip.Apply(document);
  document->OnModified();
}

Math::Rectangle CropTransformer::GetCropRect() const {
  const Math::MatrixElements m = GetImageMatrix().GetElements();
  if (!(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c != 0)) return {};
  Math::Rectangle r = UnitBound(GetObjectMatrix() * GetImageMatrix().GetInverse());
  r.left = std::clamp(r.left, 0.0f, 1.0f);
  r.right = std::clamp(r.right, 0.0f, 1.0f);
  r.bottom = std::clamp(r.bottom, 0.0f, 1.0f);
  r.top = std::clamp(r.top, 0.0f, 1.0f);
  return Math::Rectangle(r.left, 1 - r.top, r.right, 1 - r.bottom);
}

Math::Matrix CropTransformer::GetCroppedMatrix() const {
  const Math::Rectangle r = GetCropRect();
  Math::Matrix cropped;
  cropped.Scale(r.GetWidth() * 100, r.GetHeight() * 100, false);
  // The rectangle's bottom measured from the image's bottom again.
  cropped.Translate(r.left, 1 - std::max(r.top, r.bottom), false);
  return cropped * GetImageMatrix();
}

std::unique_ptr<Core::RollableAction> CropTransformer::CreateCropStep() {
  Core::Document* document = GetOwner();
  if (!document || !IsElementAlive()) return nullptr;
  const Math::Matrix cropped = GetCroppedMatrix();
  std::unique_ptr<Core::RollableAction> step;
  const Math::Rectangle r = GetCropRect();
  if (GetImageMatrix() != cropped && r.GetWidth() > 0 && r.GetHeight() > 0)
    step = std::make_unique<Core::CropAction>(0, GetPageIndex(), r, cropped, *GetElement());
  else
    step = std::make_unique<Core::DummyAction>(GetPageIndex());
  step->Apply(document);
  return step;
}

void CropTransformer::Paint(Graphics::RenderTarget& target) {
  if (!HasUsableView() || !IsElementAlive()) return;
  AnchoredObjectsTransformer::Paint(target);
  // The whole image around the crop frame.
  RenderStateGuard guard(target);
  Graphics::Matrix transform;
  target.SetTransform(Core::ToGraphicsMatrix(transform, GetImageMatrix() * GetViewMatrix()));
  target.StrokeRectangle(Graphics::Rect<float>(0, 0, 1, 1), std::make_shared<Graphics::SolidBrush>(kCropColor), 0.0f,
                         Graphics::StrokeParameters());
}

}  // namespace Tools
