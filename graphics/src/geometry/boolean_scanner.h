#pragma once
// The sweep-line engine of boolean combination. It takes input geometries one after the other
// (BeginGeometry ... EndGeometry), snaps every vertex to the centre of its cell of a grid whose
// cell is the tolerance, and sweeps all segments of all inputs together in order of y, then x.
// Every segment is cut at every point where it meets another one (crossings, touching vertices,
// overlaps), so that between two events the pieces of all segments lie side by side without
// meeting, and collinear overlapping pieces coincide exactly. All decisions are exact (see
// BooleanExact). At each event the scanner knows, for every piece that leaves the event point,
// the winding numbers of both inputs on either side; what to make of them is left to
// ProcessEvent.

#include <cstdint>
#include <queue>
#include <vector>

#include "geometry/boolean_exact.h"
#include "geometry/tessellation_sink.h"
#include "graphics/graphics_base.h"

namespace Graphics {

class Scanner : public GraphicsBase, public TessellationSink {
 public:
  // Tolerances that are not positive numbers count as 2^-23.
  explicit Scanner(float tolerance);

  // Applies to the input being received; 1 is even-odd, any other value nonzero winding.
  void SetFillRule(FillRule::Enum rule) override;
  void BeginFigure(const Point<float>& start) override;
  // Both close the figure: every input figure is filled as closed.
  void EndFigure() override { EndFigureClose(); }
  void EndFigureClose() override;
  void LineTo(const Point<float>& point) override;
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override;
  // The next input follows; inputs after the second are ignored.
  void BeginGeometry() override;

 protected:
  using ExactPoint = BooleanExact::ExactPoint;

  // An input segment, oriented in sweep order, and its state while the sweep crosses it.
  struct Edge {
    std::int32_t sx, sy;  // start: the end that comes first in sweep order (grid cells)
    std::int32_t ex, ey;  // end
    std::int32_t shape;  // 0: first input, 1: second
    std::int32_t wind;  // +1 when its figure ran from start to end, else -1
    std::int32_t id;  // input order, which orders collinear segments
    // The windings of both inputs left and right of the current piece (left: the side of
    // (-dy, dx), that is smaller x below the event).
    std::int32_t leftWinding[2];
    std::int32_t rightWinding[2];
    // The next edge in the active list lies on the same line from the same point: the two share
    // their piece, which the last edge of such a run stands for.
    bool coincidentWithNext;
    // Left to the specialisation: what the current piece is, where it began.
    std::int32_t pieceResult;
    std::int32_t pieceVertex;

    BooleanExact::IntVector Direction() const {
      return {static_cast<std::int64_t>(ex) - sx, static_cast<std::int64_t>(ey) - sy};
    }
  };

  // The edges at one event: those whose current piece ends at the point and those whose new
  // piece leaves it (edges passing through the point are in both), each from left to right.
  struct Event {
    ExactPoint point;
    const std::vector<Edge*>& arriving;
    const std::vector<Edge*>& leaving;
  };

  // Runs the sweep over every input received.
  void Sweep();
  virtual void ProcessEvent(const Event& event) = 0;

  // Whether an input counts as inside with winding number w.
  bool IsInside(std::int32_t shape, std::int32_t w) const { return fillRules_[shape] == 1 ? (w & 1) != 0 : w != 0; }
  // The drawing coordinates of a grid point.
  Point<float> ToOutput(const ExactPoint& p) const;
  bool IsCollecting() const { return collecting_; }
  void StopCollecting() { collecting_ = false; }

 private:
  struct Later {
    bool operator()(const ExactPoint& a, const ExactPoint& b) const { return BooleanExact::CompareSweep(a, b) > 0; }
  };

  BooleanExact::IntVector Snap(const Point<float>& p) const;
  void AddVertex(const BooleanExact::IntVector& v);
  void HandleEvent(const ExactPoint& p);
  void TestCrossing(const Edge* left, const Edge* right, const ExactPoint& after);

  float tolerance_;
  double scale_;  // cells per unit
  bool collecting_ = true;
  std::int32_t shape_ = 0;
  std::int32_t geometries_ = 0;
  std::int32_t fillRule_ = FillRule::NonZero;
  std::int32_t fillRules_[2] = {FillRule::NonZero, FillRule::NonZero};

  bool inFigure_ = false;
  Point<float> current_;
  BooleanExact::IntVector first_{0, 0};
  BooleanExact::IntVector last_{0, 0};

  std::vector<Edge> edges_;
  std::vector<Edge*> byStart_;
  std::size_t nextStart_ = 0;
  std::priority_queue<ExactPoint, std::vector<ExactPoint>, Later> events_;
  std::vector<Edge*> active_;
  std::vector<Edge*> arriving_;
  std::vector<Edge*> leaving_;
};

}  // namespace Graphics
