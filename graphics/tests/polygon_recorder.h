#pragma once
// A geometry sink for the tests that keeps the figures it receives as polygons, with helpers to
// measure them: signed area (positive for (0,0) (1,0) (1,1) (0,1)), winding number at a point, and
// a text form for exact comparisons.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/geometry_sink.h"

namespace GraphicsTest {

struct Polygon {
  std::vector<Graphics::Point<float>> points;
  bool closed = false;
};

inline double SignedArea(const Polygon& polygon) {
  double sum = 0;
  const auto& p = polygon.points;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum * 0.5;
}

inline double SignedArea(const std::vector<Polygon>& polygons) {
  double sum = 0;
  for (const auto& p : polygons) sum += SignedArea(p);
  return sum;
}

// The winding number of the closed polygons around (x, y): the sum of the signed crossings of a
// ray to the right of the point.
inline int Winding(const std::vector<Polygon>& polygons, double x, double y) {
  int winding = 0;
  for (const auto& polygon : polygons) {
    const auto& p = polygon.points;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const double ax = p[i].x, ay = p[i].y;
      const double bx = p[(i + 1) % p.size()].x, by = p[(i + 1) % p.size()].y;
      if ((ay <= y) == (by <= y)) continue;
      const double cx = ax + (y - ay) * (bx - ax) / (by - ay);
      if (cx > x) winding += by > ay ? 1 : -1;
    }
  }
  return winding;
}

inline std::string Text(const Polygon& polygon) {
  std::string text;
  char buffer[64];
  for (const auto& p : polygon.points) {
    std::snprintf(buffer, sizeof buffer, "%s(%.9g %.9g)", text.empty() ? "" : " ", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    text += buffer;
  }
  return text;
}

class PolygonRecorder : public Graphics::GeometrySink {
 public:
  void SetFillRule(Graphics::FillRule::Enum) override { ++fillRules; }
  void BeginFigure(const Graphics::Point<float>& p) override {
    polygons.emplace_back();
    polygons.back().points.push_back(p);
    ++begins;
  }
  void EndFigure() override { ++ends; }
  void EndFigureClose() override {
    if (!polygons.empty()) polygons.back().closed = true;
    ++ends;
  }
  void LineTo(const Graphics::Point<float>& p) override { polygons.back().points.push_back(p); }
  void CurveTo(const Graphics::Point<float>&, const Graphics::Point<float>&, const Graphics::Point<float>& p) override {
    ++curves;
    polygons.back().points.push_back(p);
  }

  std::vector<Polygon> polygons;
  int fillRules = 0;
  int begins = 0;
  int ends = 0;
  int curves = 0;
};

}  // namespace GraphicsTest
