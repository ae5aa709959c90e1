#pragma once
// One figure of a path, stored flat: a command per segment (a line or a cubic curve) and the
// points, the start point first and then the points of each command in order (one for a line,
// three for a curve). The closing segment of a closed figure is implied by the flag.

#include <cstdint>
#include <vector>

#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"
#include "graphics/point.h"

namespace Graphics {

class Figure : public GraphicsBase {
 public:
  enum Command : std::int32_t { Line = 0, Curve = 1 };

  Figure();

  // Empties the figure and starts it at `start`.
  void Start(const Point<float>& start);
  void AppendLine(const Point<float>& point);
  void AppendCurve(const Point<float>& control1, const Point<float>& control2, const Point<float>& end);
  void SetClosed(bool closed) { closed_ = closed; }
  // The figure had a line to its own start and nothing else: replayed as that line, so that a
  // copy keeps it (round caps show it as a dot).
  void SetDegenerate() { degenerate_ = true; }

  bool IsClosed() const { return closed_; }
  bool HasPoints() const { return !points_.empty(); }
  const Point<float>& GetStartPoint() const { return points_.front(); }
  const Point<float>& GetLastPoint() const { return points_.back(); }
  const std::vector<std::int32_t>& GetCommands() const { return commands_; }
  const std::vector<Point<float>>& GetPoints() const { return points_; }

  // For the stroker: inserts a line before all other segments from `point`, which becomes the new
  // start point; nothing when it equals the start point.
  void PrependPoint(const Point<float>& point);
  // For the stroker: runs through `other` (made of lines) backwards, then through this figure.
  void PrependReversed(const Figure& other);

  // Gives back the spare capacity of the commands and points (a figure kept for long).
  void ShrinkToFit() {
    commands_.shrink_to_fit();
    points_.shrink_to_fit();
  }
  // Sends BeginFigure, the segments and EndFigure or EndFigureClose; nothing without points.
  void SendToSink(GeometrySink& sink) const;

 private:
  std::vector<std::int32_t> commands_;
  std::vector<Point<float>> points_;
  bool closed_ = false;
  bool degenerate_ = false;
};

}  // namespace Graphics
