#pragma once
// Stroke adjustment for pixel targets: a path whose edges all run along the pixel rows and columns
// (rules, frames, table lines, filled rectangles) is drawn with its edges moved to whole pixels, so
// that a rule thinner than a pixel becomes one dark row instead of two pale ones, and equal rules
// come out equally wide wherever they fall.
//
// Numeric contract, per pair of opposite edges lo < hi in device pixels: each goes to the nearest
// pixel boundary, floor(v + 0.5); when both land on the same boundary, hi moves one pixel further,
// so nothing drawn is ever thinner than one pixel. A stroke is taken as one rectangle per segment,
// widened by half the line width on each side and lengthened by half the width at joins and at
// square or round caps, before snapping. Anything else (curves, slanted segments, dashes, a turned
// device, a round join or cap wider than 2 pixels) is not adjusted: the functions answer null and
// the caller draws the exact outline.
//
// Stateless; safe on any thread.
#include <memory>

namespace Graphics {
class Geometry;
struct Matrix;
struct StrokeParameters;
}  // namespace Graphics

namespace Core {

class StrokeAdjuster {
 public:
  // The area to fill in place of `path` (user space, drawn through `device`) when the path is one
  // rectangle along the device axes, in device pixels; null otherwise.
  static std::shared_ptr<Graphics::Geometry> AdjustFill(const Graphics::Geometry& path, const Graphics::Matrix& device);

  // The area to fill in place of stroking `path` with `width` (user units; 0 is a one-pixel
  // hairline), in device pixels; null when the stroke is not adjusted.
  static std::shared_ptr<Graphics::Geometry> AdjustStroke(const Graphics::Geometry& path,
                                                          const Graphics::Matrix& device, float width,
                                                          const Graphics::StrokeParameters& parameters);
};

}  // namespace Core
