#pragma once
// Boolean combination of two geometries: intersection, union, symmetric difference and the two
// differences. The scanner cuts both inputs into pieces and knows the winding of each input on
// both sides of every piece; a piece with the combined region on one side only is a boundary of
// the result. The boundary pieces are linked into closed contours that keep the result region on
// their left (outer contours have positive signed area, holes negative), and each contour goes to
// the target as BeginFigure, LineTo ... and EndFigureClose, without a fill rule. Vertices lie on
// the grid of the tolerance (inputs are snapped down to it) or on exact crossings; straight-through
// vertices are left out.

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/boolean_scanner.h"
#include "graphics/enumerations.h"

namespace Graphics {

class Boolean : public Scanner {
 public:
  Boolean(float tolerance, CombineMode::Enum mode, std::shared_ptr<GeometrySink> target);

  // The second call combines the two inputs and sends the result; later calls do nothing.
  void EndGeometry() override;

 private:
  struct Piece {
    std::int32_t from;
    std::int32_t to;
    BooleanExact::IntVector direction;  // from -> to, along its input segment
  };

  void ProcessEvent(const Event& event) override;
  bool InResult(const std::int32_t winding[2]) const;
  void EmitContours();

  CombineMode::Enum mode_;
  std::shared_ptr<GeometrySink> target_;
  std::int32_t ended_ = 0;
  std::vector<Point<float>> vertices_;
  std::vector<Piece> pieces_;
};

}  // namespace Graphics
