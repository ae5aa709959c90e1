#pragma once
// A geometry sink for the tests that writes down every command it receives as one line of text:
// "R 1" (fill rule), "B x y", "L x y", "C x1 y1 x2 y2 x3 y3", "E" (ended open), "Z" (closed).
// Coordinates are printed with 9 significant digits, which tells every two floats apart.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "graphics/geometry_sink.h"

namespace GraphicsTest {

inline std::string Coordinates(std::initializer_list<Graphics::Point<float>> points) {
  std::string text;
  char buffer[64];
  for (const auto& p : points) {
    std::snprintf(buffer, sizeof buffer, " %.9g %.9g", static_cast<double>(p.x), static_cast<double>(p.y));
    text += buffer;
  }
  return text;
}

class RecordingSink : public Graphics::GeometrySink {
 public:
  void SetFillRule(Graphics::FillRule::Enum rule) override { commands.push_back("R " + std::to_string(rule)); }
  void BeginFigure(const Graphics::Point<float>& p) override { commands.push_back("B" + Coordinates({p})); }
  void EndFigure() override { commands.push_back("E"); }
  void EndFigureClose() override { commands.push_back("Z"); }
  void LineTo(const Graphics::Point<float>& p) override { commands.push_back("L" + Coordinates({p})); }
  void CurveTo(const Graphics::Point<float>& p1, const Graphics::Point<float>& p2,
               const Graphics::Point<float>& p3) override {
    commands.push_back("C" + Coordinates({p1, p2, p3}));
  }

  std::vector<std::string> commands;
};

// The commands a geometry replays.
template <typename GeometryPtr>
std::vector<std::string> Replay(const GeometryPtr& geometry) {
  auto sink = std::make_shared<RecordingSink>();
  geometry->SendToSink(sink);
  return sink->commands;
}

}  // namespace GraphicsTest
