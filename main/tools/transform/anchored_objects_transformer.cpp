#include "main/tools/transform/anchored_objects_transformer.h"

#include <memory>

#include "core/content/elements/matrix_helpers.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/tools/edit/render_state_guard.h"

namespace Tools {

// The base keeps a pointer to the member: its address is fixed before the member is built.
AnchoredObjectsTransformer::AnchoredObjectsTransformer(Core::Document* owner, int pageIndex, const Math::Matrix& matrix)
    : MatrixTransformer(pageIndex, &object_), owner_(owner), object_(matrix) {}

float AnchoredObjectsTransformer::GetAngle() const { return object_.Decompose().rotation; }

int AnchoredObjectsTransformer::HitTest(const Math::Point& point) const { return HitTestAnchors(point, GetAngle()); }

int AnchoredObjectsTransformer::HitHandlesOrUnitSquare(const Math::Point& point, const Math::Matrix& matrix) const {
  const int hit = AnchoredObjectsTransformer::HitTest(point);
  if (hit != kNoHit) return hit;
  const Math::MatrixElements m = matrix.GetElements();
  if (!(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c != 0)) return kNoHit;
  Math::Point unit = point;
  matrix.GetInverse().TransformPoint(unit);
  return unit.x >= 0 && unit.x <= 1 && unit.y >= 0 && unit.y <= 1 ? kMoveCursor : kNoHit;
}

void AnchoredObjectsTransformer::BeginDrag(const Math::Point& point, bool pickAnchor) {
  MatrixTransformer::BeginDrag(point, pickAnchor);
  if (pickAnchor) PressAnchor(point, GetAngle());
}

void AnchoredObjectsTransformer::Drag(const Math::Point& point) {
  if (Anchor* anchor = GetActiveAnchor())
    anchor->Drag(point);
  else
    MatrixTransformer::Drag(point);
  RebuildAnchors();
}

void AnchoredObjectsTransformer::EndDrag(const Math::Point& point, const Math::Rectangle& limits) {
  MatrixTransformer::EndDrag(point, limits);
  ReleaseAnchor();
  RebuildAnchors();
}

Math::Tetragon AnchoredObjectsTransformer::GetFrameTetragon() const {
  const Math::Tetragon outline = MapUnitSquare(object_);
  const float w = outline.GetVertexDistance(1, 2);
  const float h = outline.GetVertexDistance(0, 1);
  float m = 0;
  float unused = 0;
  if (!Anchor::PixelsToPage(GetViewMatrix(), 7.0f, m, unused)) return outline;
  const float sx = m > w ? (w > 0 ? m / w * 100 : 0) : 100;
  const float sy = m > h ? (h > 0 ? m / h * 100 : 0) : 100;
  if ((sx == 100 && sy == 100) || sx == 0 || sy == 0) return outline;
  const Math::Point centre = outline.GetCenter();
  const float rotation = GetAngle();
  Math::Matrix grown = object_;
  grown.RotateAt(-rotation, centre, false);
  grown.ScaleAt(sx, sy, centre, false);
  grown.RotateAt(rotation, centre, false);
  return MapUnitSquare(grown);
}

void AnchoredObjectsTransformer::RebuildAnchors() {
  const Math::Tetragon frame = GetFrameTetragon();
  const auto& q = frame.q;
  for (const auto& anchor : GetAnchors()) {
    switch (anchor->GetKind()) {
      case Anchor::kTopLeft: anchor->SetPosition(q[1]); break;
      case Anchor::kTop:
      case Anchor::kMoveHandle: anchor->SetPosition(EdgeMiddle(q[1], q[2])); break;
      case Anchor::kTopRight: anchor->SetPosition(q[2]); break;
      case Anchor::kRight: anchor->SetPosition(EdgeMiddle(q[2], q[3])); break;
      case Anchor::kBottomRight: anchor->SetPosition(q[3]); break;
      case Anchor::kBottom: anchor->SetPosition(EdgeMiddle(q[3], q[0])); break;
      case Anchor::kBottomLeft: anchor->SetPosition(q[0]); break;
      case Anchor::kLeft: anchor->SetPosition(EdgeMiddle(q[0], q[1])); break;
      default: break;
    }
  }
  UpdateAnchorOffsets(frame);
}

void AnchoredObjectsTransformer::PaintFrame(Graphics::RenderTarget& target, const Math::Matrix& matrix) {
  const std::uint32_t alpha = IsActive() ? 0xFF000000u : 0x64000000u;
  const std::uint32_t color = alpha | (frameColor_ & 0xFFFFFFu);
  RenderStateGuard guard(target);
  Graphics::Matrix transform;
  target.SetTransform(Core::ToGraphicsMatrix(transform, matrix * GetViewMatrix()));
  target.StrokeRectangle(Graphics::Rect<float>(0, 0, 1, 1), std::make_shared<Graphics::SolidBrush>(color), 0.0f,
                         Graphics::StrokeParameters());
}

void AnchoredObjectsTransformer::Paint(Graphics::RenderTarget& target) {
  if (!HasUsableView()) return;
  PaintFrame(target, object_);
  const Math::Matrix& shown = IsDragging() ? GetStartMatrix() : object_;
  PaintAnchors(target, shown.Decompose().rotation, MapUnitSquare(shown));
}

}  // namespace Tools
