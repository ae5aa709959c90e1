#include "core/content/elements/stroke_adjuster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/geometry.h"
#include "graphics/geometry_sink.h"
#include "graphics/matrix.h"
#include "graphics/rect.h"
#include "graphics/stroke_parameters.h"

namespace Core {
namespace {

using Point = Graphics::Point<float>;

// Device coordinates closer than this count as equal: a rectangle mapped by an axis-aligned
// matrix keeps its equal coordinates exactly, this only forgives float noise in the content.
constexpr float kSlack = 1.0f / 256;
// Round joins and caps keep their exact shape above this width in pixels.
constexpr float kSquaredCornerLimit = 2.0f;

struct Figure {
  std::vector<Point> points;
  bool closed = false;
  bool curved = false;
};

// Records the figures it receives, in device pixels.
class FigureRecorder : public Graphics::GeometrySink {
 public:
  std::vector<Figure> figures;

  void SetFillRule(Graphics::FillRule::Enum) override {}
  void BeginFigure(const Point& start) override { figures.push_back(Figure{{start}}); }
  void EndFigure() override {}
  void EndFigureClose() override {
    if (!figures.empty()) figures.back().closed = true;
  }
  void LineTo(const Point& point) override {
    if (!figures.empty()) figures.back().points.push_back(point);
  }
  void CurveTo(const Point&, const Point&, const Point& end) override {
    if (figures.empty()) return;
    figures.back().curved = true;
    figures.back().points.push_back(end);
  }
};

bool Near(float a, float b) { return std::fabs(a - b) <= kSlack; }
bool SamePoint(const Point& a, const Point& b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// The figures of `path` in device pixels, with repeated points dropped and a closed figure's
// closing segment made explicit; false when one is curved or not finite.
bool DeviceFigures(const Graphics::Geometry& path, const Graphics::Matrix& device, std::vector<Figure>& figures) {
  auto recorder = std::make_shared<FigureRecorder>();
  path.Transform(device, recorder);
  for (Figure& figure : recorder->figures) {
    if (figure.curved) return false;
    Figure clean{{}, figure.closed, false};
    for (const Point& point : figure.points) {
      if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
      if (clean.points.empty() || !SamePoint(clean.points.back(), point)) clean.points.push_back(point);
    }
    if (clean.closed && clean.points.size() > 1 && SamePoint(clean.points.front(), clean.points.back())) {
      clean.points.pop_back();
    }
    figures.push_back(std::move(clean));
  }
  return true;
}

// Whether the device matrix keeps the axes (scaled, mirrored or turned by quarter turns).
bool KeepsAxes(const Graphics::Matrix& m) { return (m.b == 0 && m.c == 0) || (m.a == 0 && m.d == 0); }

void SnapPair(float& lo, float& hi) {
  if (lo > hi) std::swap(lo, hi);
  lo = std::floor(lo + 0.5f);
  hi = std::floor(hi + 0.5f);
  if (hi <= lo) hi = lo + 1;
}

void AddSnapped(Graphics::Geometry& out, Graphics::Rect<float> box) {
  SnapPair(box.left, box.right);
  SnapPair(box.top, box.bottom);
  out.Rectangle(box);
}

}  // namespace

std::shared_ptr<Graphics::Geometry> StrokeAdjuster::AdjustFill(const Graphics::Geometry& path,
                                                               const Graphics::Matrix& device) {
  if (!KeepsAxes(device)) return nullptr;
  std::vector<Figure> figures;
  if (!DeviceFigures(path, device, figures) || figures.size() != 1) return nullptr;
  const std::vector<Point>& p = figures.front().points;
  if (p.size() != 4) return nullptr;
  // Sides alternate between horizontal and vertical, starting with either.
  const bool horizontalFirst =
      Near(p[0].y, p[1].y) && Near(p[1].x, p[2].x) && Near(p[2].y, p[3].y) && Near(p[3].x, p[0].x);
  const bool verticalFirst =
      Near(p[0].x, p[1].x) && Near(p[1].y, p[2].y) && Near(p[2].x, p[3].x) && Near(p[3].y, p[0].y);
  if (!horizontalFirst && !verticalFirst) return nullptr;
  const Graphics::Rect<float> box(std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::max(p[0].x, p[2].x),
                                  std::max(p[0].y, p[2].y));
  // A rectangle without area fills nothing; it is not turned into a line.
  if (Near(box.left, box.right) || Near(box.top, box.bottom)) return nullptr;
  auto out = std::make_shared<Graphics::Geometry>();
  out->SetFillRule(Graphics::FillRule::NonZero);
  AddSnapped(*out, box);
  return out;
}

std::shared_ptr<Graphics::Geometry> StrokeAdjuster::AdjustStroke(const Graphics::Geometry& path,
                                                                 const Graphics::Matrix& device, float width,
                                                                 const Graphics::StrokeParameters& parameters) {
  if (!KeepsAxes(device) || !parameters.dashes.empty() || !std::isfinite(width) || width < 0) return nullptr;
  // The stroke's thickness across vertical and across horizontal device segments.
  float across[2] = {1, 1};
  if (width > 0) {
    across[0] = width * (std::fabs(device.a) + std::fabs(device.c));
    across[1] = width * (std::fabs(device.b) + std::fabs(device.d));
  }
  if (!std::isfinite(across[0]) || !std::isfinite(across[1])) return nullptr;
  const bool roundCorners =
      parameters.lineJoin != Graphics::LineJoin::Miter || parameters.lineCap == Graphics::LineCap::Round;
  if (roundCorners && std::max(across[0], across[1]) > kSquaredCornerLimit) return nullptr;
  std::vector<Figure> figures;
  if (!DeviceFigures(path, device, figures)) return nullptr;

  auto out = std::make_shared<Graphics::Geometry>();
  out->SetFillRule(Graphics::FillRule::NonZero);
  const bool cappedEnds = parameters.lineCap != Graphics::LineCap::Flat;
  for (const Figure& figure : figures) {
    const std::size_t count = figure.points.size();
    if (count < 2) {
      // A lone point draws a dot only with caps; that stays exact.
      if (cappedEnds) return nullptr;
      continue;
    }
    const std::size_t segments = figure.closed ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      const Point& a = figure.points[i];
      const Point& b = figure.points[(i + 1) % count];
      const bool vertical = Near(a.x, b.x);
      if (!vertical && !Near(a.y, b.y)) return nullptr;
      // A joined end, or a capped one, reaches half the width past its point.
      const bool extendStart = figure.closed || i > 0 || cappedEnds;
      const bool extendEnd = figure.closed || i + 1 < segments || cappedEnds;
      const float half = across[vertical ? 0 : 1] / 2, along = across[vertical ? 1 : 0] / 2;
      if (vertical) {
        const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        const bool startOnTop = a.y <= b.y;
        const float grow0 = (startOnTop ? extendStart : extendEnd) ? along : 0;
        const float grow1 = (startOnTop ? extendEnd : extendStart) ? along : 0;
        AddSnapped(*out, Graphics::Rect<float>(a.x - half, top - grow0, a.x + half, bottom + grow1));
      } else {
        const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        const bool startOnLeft = a.x <= b.x;
        const float grow0 = (startOnLeft ? extendStart : extendEnd) ? along : 0;
        const float grow1 = (startOnLeft ? extendEnd : extendStart) ? along : 0;
        AddSnapped(*out, Graphics::Rect<float>(left - grow0, a.y - half, right + grow1, a.y + half));
      }
    }
  }
  if (out->IsEmpty()) return nullptr;
  return out;
}

}  // namespace Core
