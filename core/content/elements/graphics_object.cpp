/*
 * Draws, crops and places painting elements through the matrix and clipping in their graphics
 * state. Draw first discards what cannot show, then sets up the target from the outside in and
 * hands a child context to DrawInternal. The placement methods split the matrix into an upright
 * frame plus rotation, reflection and shear, so that GetOrigin and SetOrigin work in that frame
 * and PlacementToPage leads back out of it.
 */
#include "core/content/elements/graphics_object.h"

#include <algorithm>
#include <cmath>

#include "core/content/elements/clip_object.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/drawing_work_budget.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/soft_mask_services.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "graphics/matrix.h"
#include "graphics/point.h"
#include "graphics/render_state_guard.h"
#include "graphics/render_target.h"

namespace Core {

GraphicsObject::~GraphicsObject() = default;

bool GraphicsObject::HitTest(const Math::Point&, PageElement**) { return false; }

void GraphicsObject::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) {
  GetParams().Write(out, resources, written, file);
}

void GraphicsObject::Draw(const DrawContext& context, const bool& cancel) {
  // The cancel test comes first, so a cancelled drawing uses up none of the budget.
  if (cancel || !DrawingWorkBudget::Spend()) return;
  const auto& target = context.GetTarget();
  if (!target) return;
  const GraphicsStateParams& params = GetParams();
  Math::Rectangle area = context.GetClip();
  if (params.clipping) {
    Math::Rectangle box = params.clipping->GetBoundingBox();
    if (area.IntersectsWith(box)) {
      area.Intersect(box);
    } else if (!area.IsEmpty()) {
      // An empty area stands for no limit, so missing the clipping box ends the drawing only when
      // there is an area to miss.
      return;
    }
  }
  if (!IsVisibleIn(area)) return;
  if (PaintsOutsideWrittenRows(*target)) return;

  Graphics::RenderStateGuard guard(target);
  // Crop and clipping must be applied before the element matrix is multiplied in: the crop path is
  // already in the space of Draw, and the matrix would move it a second time.
  if (crop_) crop_->clip->Apply(context, cancel);
  target->SetBlendMode(static_cast<Graphics::BlendMode::Enum>(context.BlendModeFor(params.blendMode)));
  if (params.clipping) params.clipping->Apply(context, cancel);
  if (params.Extras().softMask) params.Extras().softMask->Apply(context, params);

  DrawContext child = DrawContext::CreateChild(context);
  Graphics::Matrix matrix;
  target->MultiplyTransform(ToGraphicsMatrix(matrix, params.matrix));
  Math::Rectangle bounds = GetBoundingRect();
  bounds.Normalize();
  if (!bounds.IsEmpty()) {
    if (area.IsEmpty()) {
      area = bounds;
    } else {
      area.Intersect(bounds);
    }
  }
  // The child's clip is expressed in the element's own space: under a matrix that scales by 2, an
  // area from 0 to 100 becomes 0 to 50. A matrix without an inverse leaves the clip empty, so
  // nothing is cut away.
  if (!area.IsEmpty() && IsInvertible(params.matrix)) child.SetClip(TransformBounds(params.matrix.GetInverse(), area));
  DrawInternal(child, cancel);
}

Math::Tetragon GraphicsObject::GetUnitSquare() {
  Math::Tetragon square;
  square.q = {Math::Point(0, 0), Math::Point(0, 1), Math::Point(1, 1), Math::Point(1, 0)};
  return GetParams().matrix.TransformTetragon(square);
}

bool GraphicsObject::PaintsOutsideWrittenRows(Graphics::RenderTarget& target) {
  int top = 0, bottom = 0;
  if (!target.GetWrittenRows(top, bottom)) return false;
  Math::Rectangle bounds;
  // Without known paint bounds the answer is false and the element is drawn.
  return GetPaintBounds(bounds) && LiesOutsideWrittenRows(target, bounds);
}

bool LiesOutsideWrittenRows(Graphics::RenderTarget& target, const Math::Rectangle& bounds) {
  int top = 0, bottom = 0;
  if (!target.GetWrittenRows(top, bottom)) return false;
  const Graphics::Matrix device = target.GetTransform();
  float high = 0.0f, low = 0.0f;
  bool first = true;
  // All four corners are mapped, since under a rotation any of them can be the topmost or lowest.
  // A coordinate that is not finite proves nothing, so the answer is then false.
  for (const float x : {bounds.left, bounds.right}) {
    for (const float y : {bounds.top, bounds.bottom}) {
      const float deviceY = device.TransformPoint(Graphics::Point<float>(x, y)).y;
      if (!std::isfinite(deviceY)) return false;
      high = first ? deviceY : std::min(high, deviceY);
      low = first ? deviceY : std::max(low, deviceY);
      first = false;
    }
  }
  // Two pixels of margin: anti-aliasing and filtering reach about one pixel beyond the bounds.
  constexpr float kMargin = 2.0f;
  // Device y grows downwards, so high is the smallest value. With written rows from 100, bounds
  // ending at 97 lie outside (99 is less than 100), while bounds ending at 98 do not.
  return low + kMargin < static_cast<float>(top) || high - kMargin > static_cast<float>(bottom);
}

bool GraphicsObject::IsVisibleIn(const Math::Rectangle& area) {
  Math::Rectangle normalized = area;
  normalized.Normalize();
  if (normalized.IsEmpty()) return true;
  Math::Rectangle bounds = GetBoundingRect();
  bounds.Normalize();
  if (bounds.IsEmpty()) return true;
  return normalized.IntersectsWith(bounds);
}

void GraphicsObject::CropToMatrix(const Math::Matrix& matrix) {
  auto image = std::make_shared<VectorImage>(GraphicsStateParams());
  Math::Point corners[] = {Math::Point(0, 1), Math::Point(1, 1), Math::Point(1, 0), Math::Point(0, 0)};
  // The corners are transformed in place, so the path needs no matrix of its own. They run around
  // the square, which keeps the outline from crossing itself. A new crop replaces the earlier one
  // rather than narrowing it.
  for (auto& corner : corners) matrix.TransformPoint(corner);
  image->MoveTo(corners[0].x, corners[0].y);
  for (int i = 1; i < 4; ++i) image->LineTo(corners[i].x, corners[i].y);
  image->ClosePath();
  image->SetClip(true, false);
  crop_ = std::make_unique<Crop>(Crop{std::make_shared<CVector_Clip_Object>(std::move(image)), matrix});
}

void GraphicsObject::ResetCrop() { crop_.reset(); }

const std::shared_ptr<CClip_Object>& GraphicsObject::GetElementClip() const {
  // The getter returns a reference, so an uncropped element needs a lasting null pointer to refer
  // to.
  static const std::shared_ptr<CClip_Object> none;
  return crop_ ? crop_->clip : none;
}

const Math::Matrix& GraphicsObject::GetElementClipMatrix() const {
  static const Math::Matrix identity;
  return crop_ ? crop_->matrix : identity;
}

namespace {

// Decompose reads the rotation off the image of the x axis, with the reflection applied before
// it; a mirrored frame turns the other way once the reflection comes last.
float FrameRotation(const Math::MatrixComponents& parts) {
  // The result lies above -180 and up to 180: a mirrored frame with rotation 30 gives -30, and one
  // with 180 gives -180, which is brought back to 180.
  float rotation = parts.mirrored ? -parts.rotation : parts.rotation;
  if (rotation <= -180.0f) rotation += 360.0f;
  if (rotation > 180.0f) rotation -= 360.0f;
  // Negating a zero rotation gives -0.0; this returns plain zero instead.
  return rotation == 0.0f ? 0.0f : rotation;
}

// Neither turned, sheared nor mirrored: the placement is the matrix itself, without taking it
// apart (the text of every phrase asks for it).
bool IsUpright(const Math::Matrix& matrix) {
  const Math::MatrixElements m = matrix.GetElements();
  // The scales must be positive, because a half turn also has b and c at zero but negative a and
  // d.
  return m.b == 0.0f && m.c == 0.0f && m.a > 0.0f && m.d > 0.0f && std::isfinite(m.a) && std::isfinite(m.d) &&
         std::isfinite(m.e) && std::isfinite(m.f);
}

}  // namespace

float GraphicsObject::GetRotation() const { return FrameRotation(GetParams().matrix.Decompose()); }

float GraphicsObject::GetShear() const { return GetParams().matrix.Decompose().shear; }

bool GraphicsObject::IsMirrored() const { return GetParams().matrix.Decompose().mirrored; }

void GraphicsObject::SetRotation(float degrees) {
  // Only the difference is applied: going from 30 to 90 degrees turns by 60, and an unchanged
  // angle does not touch the state.
  const float turn = degrees - GetRotation();
  if (turn != 0.0f) EditParams().matrix.Rotate(turn, true);
}

Math::Matrix GraphicsObject::GetPlacementMatrix() const {
  if (IsUpright(GetParams().matrix)) return GetParams().matrix;
  const auto parts = GetParams().matrix.Decompose();
  Math::Matrix placement = GetParams().matrix;
  // Reflection comes off before rotation, since it was applied last; FrameRotation gives the angle
  // that fits this order.
  if (parts.mirrored) placement.Reflect(false, true, false);
  placement.Rotate(-FrameRotation(parts), false);
  placement.Shear(-parts.shear, 0, true);
  return placement;
}

void GraphicsObject::SetOrigin(const Math::Point& origin) {
  if (IsUpright(GetParams().matrix)) {
    const Math::MatrixElements m = GetParams().matrix.GetElements();
    EditParams().matrix.SetElements(m.a, m.b, m.c, m.d, origin.x, origin.y);
    return;
  }
  const auto parts = GetParams().matrix.Decompose();
  const float rotation = FrameRotation(parts);
  Math::Matrix placement = GetParams().matrix;
  if (parts.mirrored) placement.Reflect(false, true, false);
  // The origin belongs to the placement frame, not the page: an element turned by 180 degrees with
  // translation (10, 20) has its origin at (-10, -20). So reflection and rotation are taken out,
  // the translation is replaced, and both are put back in the opposite order.
  placement.Rotate(-rotation, false);
  const Math::LinearPart linear = placement.GetLinearPart();
  placement.SetElements(linear.a, linear.b, linear.c, linear.d, origin.x, origin.y);
  placement.Rotate(rotation, false);
  if (parts.mirrored) placement.Reflect(false, true, false);
  EditParams().matrix = placement;
}

Math::Point GraphicsObject::GetOrigin() const {
  Math::Point origin(0, 0);
  return GetPlacementMatrix().TransformPoint(origin);
}

Math::Matrix GraphicsObject::PlacementToPageMatrix() const {
  if (IsUpright(GetParams().matrix)) return Math::Matrix();
  const auto parts = GetParams().matrix.Decompose();
  Math::Matrix matrix;
  // Each step is prepended, so a point meets them from the last to the first: rotation,
  // reflection, then shear.
  matrix.Shear(parts.shear, 0, true);
  if (parts.mirrored) matrix.Reflect(false, true, true);
  matrix.Rotate(FrameRotation(parts), true);
  return matrix;
}

Math::Point GraphicsObject::PlacementToPage(const Math::Point& point) const {
  Math::Point result = point;
  return PlacementToPageMatrix().TransformPoint(result);
}

Math::Tetragon GraphicsObject::PlacementToPage(const Math::Rectangle& rect) const {
  Math::Tetragon tetragon(rect);
  return PlacementToPageMatrix().TransformTetragon(tetragon);
}

}  // namespace Core
