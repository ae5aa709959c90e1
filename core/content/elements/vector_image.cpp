/*
 * Collects a path from construction calls and then draws it, writes it, measures it or tests it
 * for hits, with the paint kind steering most of these. The points are kept in the element's own
 * space, and the matrix of the graphics parameters is applied when a result is needed. Geometry
 * for drawing, hits and clips comes from BuildGeometry, which leaves the fill rule for its caller
 * to set. Several tests compare paint kinds by their numeric order, so the values of the
 * enumeration cannot be rearranged freely.
 */
#include "core/content/elements/vector_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/page_element_visitor.h"
#include "core/content/elements/stroke_adjuster.h"
#include "core/content/elements/transform_vector_visitor.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/render_state_guard.h"
#include "graphics/render_target.h"

namespace Core {
namespace {

// Indexed by the paint kind, so the order must match PaintKind: kind 4, EPK_FillEvenOdd, picks
// "f*".
constexpr const char* kPaintOperators[] = {"n\n", "S\n", "s\n", "f\n", "f*\n", "B\n", "B*\n", "b\n", "b*\n"};

// Fills `adjusted` (device pixels) when there is one, else `geometry` under the target's transform.
void FillAdjusted(Graphics::RenderTarget& target, const std::shared_ptr<Graphics::Geometry>& geometry,
                  const std::shared_ptr<Graphics::Geometry>& adjusted, const std::shared_ptr<Graphics::Brush>& brush) {
  if (!adjusted) {
    target.FillGeometry(geometry, brush);
    return;
  }
  // The adjusted geometry is already in device pixels, and the target's own transform would map it
  // a second time. It is swapped for the identity during the fill and put back even when the fill
  // throws.
  const Graphics::Matrix device = target.GetTransform();
  target.SetTransform(Graphics::Matrix());
  try {
    target.FillGeometry(adjusted, brush);
  } catch (...) {
    target.SetTransform(device);
    throw;
  }
  target.SetTransform(device);
}

// The two plain fills are listed because filling treats open subpaths as closed. B and B* are not:
// closing their geometry would make the stroke show a segment that the path does not have.
bool ClosesPath(std::int32_t kind) {
  return kind == EPK_CloseStroke || kind == EPK_Fill || kind == EPK_FillEvenOdd || kind == EPK_CloseFillStroke ||
         kind == EPK_CloseFillStrokeEvenOdd;
}

bool IsEvenOdd(std::int32_t kind) {
  return kind == EPK_FillEvenOdd || kind == EPK_FillStrokeEvenOdd || kind == EPK_CloseFillStrokeEvenOdd;
}

// The outline a click on a stroke may hit: a fixed width, whatever the line width.
constexpr float kHitWidth = 3.0f;
constexpr float kHitTolerance = 0.25f;

}  // namespace

// Fields are copied by hand, so a new one must be added to this list to reach a clone. The
// selection flag is left out and takes its default, false.
VectorImage::VectorImage(const VectorImage& other)
    : GraphicsObject(other),
      path_(other.path_),
      paintKind_(other.paintKind_),
      hasPath_(other.hasPath_),
      clip_(other.clip_),
      clipEvenOdd_(other.clipEvenOdd_) {}

VectorImage::~VectorImage() = default;

// Adding elements goes through here so that hasPath_ is set. An element put straight into path_
// would be ignored by Transform, BuildGeometry and Write, which look at the flag first.
CPE_Subpath& VectorImage::Path() {
  hasPath_ = true;
  return path_;
}

void VectorImage::MoveTo(float x, float y) {
  const float values[] = {x, y};
  Path().AddElement(CPE_Subpath::Operator::Move, values);
}
void VectorImage::LineTo(float x, float y) {
  const float values[] = {x, y};
  Path().AddElement(CPE_Subpath::Operator::Line, values);
}
void VectorImage::AppendRectangle(float x, float y, float width, float height) {
  const float values[] = {x, y, width, height};
  Path().AddElement(CPE_Subpath::Operator::Rect, values);
}
void VectorImage::AppendRectangle(const Math::Rectangle& rect) {
  AppendRectangle(rect.left, rect.bottom, std::fabs(rect.GetWidth()), std::fabs(rect.GetHeight()));
}
void VectorImage::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
  const float values[] = {x1, y1, x2, y2, x3, y3};
  Path().AddElement(CPE_Subpath::Operator::CCurve, values);
}
void VectorImage::CurveToV(float x2, float y2, float x3, float y3) {
  const float values[] = {x2, y2, x3, y3};
  Path().AddElement(CPE_Subpath::Operator::VCurve, values);
}
void VectorImage::CurveToY(float x1, float y1, float x3, float y3) {
  const float values[] = {x1, y1, x3, y3};
  Path().AddElement(CPE_Subpath::Operator::YCurve, values);
}
void VectorImage::ClosePath() { Path().AddElement(CPE_Subpath::Operator::Close, nullptr); }
void VectorImage::AddPathElement(std::unique_ptr<CPath_Element> element) { Path().AddElement(std::move(element)); }

// Draws four cubic curves, one for each quarter, starting at the middle of the right side. For a
// rectangle from 0,0 to 200,100 the centre is 100,50 and the radii are 100 and 50; the first curve
// runs from 200,50 to 100,100 with control points near 200,77.6 and 155.2,100.
void VectorImage::AddEllipse(const Math::Rectangle& rect) {
  const float k = 0.55228478f;
  const float rx = rect.GetWidth() / 2, ry = rect.GetHeight() / 2;
  const float cx = rect.left + rx, cy = rect.bottom + ry;
  MoveTo(cx + rx, cy);
  CurveTo(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
  CurveTo(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
  CurveTo(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
  CurveTo(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
  ClosePath();
}

void VectorImage::AddEllipse(float x, float y, float width, float height) {
  Math::Rectangle rect;
  rect.left = x;
  rect.bottom = y;
  rect.right = x + width;
  rect.top = y + height;
  AddEllipse(rect);
}

std::unique_ptr<VectorImage> VectorImage::Clone() const { return std::unique_ptr<VectorImage>(new VectorImage(*this)); }

bool VectorImage::IsEqual(const VectorImage& other) const {
  if (paintKind_ != other.paintKind_ || clip_ != other.clip_ || clipEvenOdd_ != other.clipEvenOdd_) return false;
  // If either image has no path, they are equal only when both have none.
  if (!hasPath_ || !other.hasPath_) return !hasPath_ && !other.hasPath_;
  return path_.IsEqual(other.path_);
}

// The mapped elements are gathered in a separate path, as path_ is being read during the visit,
// and replace it afterwards. The closed flag is not part of what the visitor sees and has to be
// carried over.
void VectorImage::Transform(const Math::Matrix& matrix) {
  if (!hasPath_) return;
  TransformVectorVisitor visitor(matrix);
  path_.Accept(visitor);
  CPE_Subpath path(visitor.GetResult());
  path.SetClosed(path_.IsClosed());
  path_ = std::move(path);
}

// Without a path the geometry is empty rather than null, so callers use the result unchecked.
// Subpaths are closed here according to the paint kind, while path_ stays as it was.
std::shared_ptr<Graphics::Geometry> VectorImage::BuildGeometry(const Graphics::Matrix& device, bool snapRects) const {
  auto geometry = std::make_shared<Graphics::Geometry>();
  if (hasPath_) path_.Emit(device, *geometry, ClosesPath(paintKind_), snapRects);
  return geometry;
}

// Builds the path in its own space, maps it to page space and then picks by paint kind: the area
// for a fill, a widened outline for a stroke, and the union of the two when the path has both. A
// kind outside the known range gives null, as "n" does.
std::shared_ptr<Graphics::Geometry> VectorImage::BuildHitGeometry() const {
  if (paintKind_ <= EPK_None || paintKind_ > EPK_CloseFillStrokeEvenOdd) return nullptr;
  Graphics::Matrix matrix;
  ToGraphicsMatrix(matrix, GetParams().matrix);
  const auto own = BuildGeometry(matrix);
  own->SetFillRule(IsEvenOdd(paintKind_) ? Graphics::FillRule::EvenOdd : Graphics::FillRule::NonZero);
  auto page = std::make_shared<Graphics::Geometry>();
  page->SetFillRule(own->GetFillRule());
  own->Transform(matrix, page);
  if (paintKind_ == EPK_Fill || paintKind_ == EPK_FillEvenOdd) return page;
  auto outline = std::make_shared<Graphics::Geometry>();
  // Widening comes after the mapping, so the width counts in page units: the outline reaches 1.5
  // to either side whatever the matrix. Widened before a matrix that scales by 10, it would reach
  // 15.
  page->Widen(kHitWidth, Graphics::StrokeParameters(), kHitTolerance, outline);
  if (paintKind_ == EPK_Stroke || paintKind_ == EPK_CloseStroke) return outline;
  auto both = std::make_shared<Graphics::Geometry>();
  page->Combine(outline, Graphics::Matrix(), Graphics::CombineMode::Union, kHitTolerance, both);
  return both;
}

bool VectorImage::HitTest(const Math::Point& point, PageElement** hit) {
  // The bounds turn away distant points before the costlier hit geometry is built.
  Math::Rectangle bounds = GetBoundingRect();
  bounds.Normalize();
  if (!bounds.Contains(point)) return false;
  const auto geometry = BuildHitGeometry();
  if (!geometry || !geometry->HitTest(Graphics::Point<float>(point.x, point.y))) return false;
  if (hit) *hit = this;
  return true;
}

void VectorImage::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) {
  // The base class writes ahead of the q, so the Q at the end does not undo what it has set.
  GraphicsObject::Write(out, resources, written, file);
  const bool transformed = !IsExactIdentity(GetParams().matrix);
  if (transformed) {
    out.WriteString("q\n");
    out.WriteStdString(GetParams().matrix.ToContentString());
    out.WriteString(" cm\n");
  }
  if (hasPath_) path_.Write(out);
  // An unknown kind falls back to "n", which keeps the index inside the table; drawing such a kind
  // throws instead.
  const bool known = paintKind_ >= EPK_None && paintKind_ <= EPK_CloseFillStrokeEvenOdd;
  out.WriteString(kPaintOperators[known ? paintKind_ : EPK_None]);
  if (transformed) out.WriteString("Q\n");
}

std::shared_ptr<Graphics::Geometry> VectorImage::GetSelectionGeometry() {
  return selected_ ? BuildHitGeometry() : nullptr;
}

// The growth does not depend on the paint kind, so a path that is merely filled is enlarged by the
// line width too. Without points the result is an empty rectangle and nothing is grown.
Math::Rectangle VectorImage::GetBoundingRect() {
  std::vector<Math::Point> points;
  if (hasPath_) path_.CollectPoints(points);
  if (points.empty()) return {};
  for (auto& point : points) GetParams().matrix.TransformPoint(point);
  Math::Rectangle bounds(points);
  // A circle of the half width maps to an ellipse: these are its half extents along x and y.
  const auto m = GetParams().matrix.GetElements();
  const float half = GetParams().lineWidth / 2;
  // With a line width of 4 and a matrix scaling x by 2 and y by 3, half is 2 and the bounds grow
  // by 4 on the left and right and by 6 at the top and bottom. A pure rotation leaves the growth
  // at 2 in both directions.
  const float growX = half * std::hypot(m.a, m.c);
  const float growY = half * std::hypot(m.b, m.d);
  bounds.left -= growX;
  bounds.right += growX;
  bounds.bottom -= growY;
  bounds.top += growY;
  return bounds;
}

// Returns false when there is nothing to measure: no path, no points, or an edge that is not
// finite. Unlike GetBoundingRect, it grows the bounds for stroking kinds only.
bool VectorImage::GetPaintBounds(Math::Rectangle& bounds) {
  if (!hasPath_) return false;
  std::vector<Math::Point> points;
  path_.CollectPoints(points);
  if (points.empty()) return false;
  for (auto& point : points) GetParams().matrix.TransformPoint(point);
  bounds = Math::Rectangle(points);
  const bool strokes = paintKind_ == EPK_Stroke || paintKind_ == EPK_CloseStroke || paintKind_ >= EPK_FillStroke;
  if (strokes) {
    // A miter reaches out up to the limit times the half width, a square cap the half diagonal of
    // its square; a hairline's pixel is within the band test's margin.
    float reach = 1.0f;
    if (GetParams().lineJoin == Graphics::LineJoin::Miter) reach = std::max(reach, GetParams().miterLimit);
    if (GetParams().lineCap == Graphics::LineCap::Square) reach = std::max(reach, std::sqrt(2.0f));
    const auto m = GetParams().matrix.GetElements();
    // With a line width of 4, miter joins and a limit of 10, the reach is 10 and half becomes 20.
    // A limit below 1 has no effect, as the reach starts at 1.
    const float half = std::fabs(GetParams().lineWidth) / 2 * reach;
    const float growX = half * std::hypot(m.a, m.c);
    const float growY = half * std::hypot(m.b, m.d);
    bounds.left -= growX;
    bounds.right += growX;
    bounds.bottom -= growY;
    bounds.top += growY;
  }
  // Overflowing or NaN coordinates end here, since comparing bands against such edges would give
  // meaningless answers.
  return std::isfinite(bounds.left) && std::isfinite(bounds.right) && std::isfinite(bounds.top) &&
         std::isfinite(bounds.bottom);
}

void VectorImage::Accept(EditablePageElementVisitor& visitor) { visitor.VisitVectorImage(*this); }
void VectorImage::Accept(PageElementVisitor& visitor) const { visitor.VisitVectorImage(*this); }

void VectorImage::DrawInternal(const DrawContext& context, const bool&) {
  // The range is checked before the early return for "n", so an invalid kind throws and does not
  // pass as an unpainted path.
  if (paintKind_ < EPK_None || paintKind_ > EPK_CloseFillStrokeEvenOdd) {
    KELO_CORE_THROW(COperation_Exception, ContentError::OperationTypeMismatch, "Core::VectorImage::DrawInternal",
                    "Operation type mismatch VectorImage");
  }
  if (paintKind_ == EPK_None) return;
  const auto& target = context.GetTarget();
  const Graphics::Matrix device = target->GetTransform();
  const auto geometry = BuildGeometry(device);
  // These comparisons lean on the enumeration's order: kind 3 fills, kind 2 strokes, and kind 5
  // does both. The fill goes first so that the stroke lies over its edge.
  const bool fills = paintKind_ >= EPK_Fill;
  const bool strokes = paintKind_ == EPK_Stroke || paintKind_ == EPK_CloseStroke || paintKind_ >= EPK_FillStroke;
  // Pixels only: a vector surface keeps the exact edges.
  const bool adjust = dynamic_cast<Graphics::BitmapRenderTarget*>(target.get()) != nullptr;
  const Math::Matrix identity;
  if (fills) {
    geometry->SetFillRule(IsEvenOdd(paintKind_) ? Graphics::FillRule::EvenOdd : Graphics::FillRule::NonZero);
    // The guard ends with this block, so state changed on the target for the fill is put back
    // before the stroke.
    Graphics::RenderStateGuard guard(target);
    std::shared_ptr<Graphics::Brush> brush;
    // A shading pattern paints inside its BBox only.
    GetParams().GetFillBrush(brush, context, identity, true);
    FillAdjusted(*target, geometry, adjust ? StrokeAdjuster::AdjustFill(*geometry, device) : nullptr, brush);
  }
  if (strokes) {
    std::shared_ptr<Graphics::Brush> brush;
    GetParams().GetStrokeBrush(brush, context, identity, true);
    const auto parameters = GetParams().GetStrokeParameters();
    // The adjuster moves the stroke's edges to whole pixels itself: given rectangles already grown
    // to whole pixels, it would move a frame's far sides a pixel out.
    const auto adjusted =
        adjust ? StrokeAdjuster::AdjustStroke(*BuildGeometry(device, false), device, GetParams().lineWidth, parameters)
               : nullptr;
    // An adjusted stroke is already the outline of the line, so it is filled with the stroke
    // brush. Without one, the target strokes the geometry itself with the line width.
    if (adjusted) {
      FillAdjusted(*target, geometry, adjusted, brush);
    } else {
      target->StrokeGeometry(geometry, brush, GetParams().lineWidth, parameters);
    }
  }
}

}  // namespace Core
