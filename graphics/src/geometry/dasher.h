#pragma once
// The dasher of the stroker: cuts every figure it receives into dashes by a pattern of
// alternating dash and gap lengths, and sends each dash on as an open figure of straight
// segments (closed figures too: their dashes get caps at both ends).
//
// The pattern starts afresh, at the dash offset, with every figure. Entries that are negative or
// not finite are left out of the pattern. A stroke is cut into at most kMaxPieces dashes and
// gaps; whatever follows is drawn solid, so that no input can make the stroke loop or grow
// without bound.
//
// Only what can reach `visible` (the region to draw, already widened by everything the pen adds
// around a point) is cut: an unseen stretch of a figure only moves the pattern on by its length,
// and ends the dash in progress there (its cap, like the stretch, lies outside `visible`); a
// dash that is on where the stretch ends starts afresh at its end. Straight segments are cut to
// `visible` exactly; curves are culled by CurveCuller, whose length estimate moves the pattern on
// over an unseen piece of a curve.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/curve_culler.h"
#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"
#include "graphics/rect.h"

namespace Graphics {

class Dasher : public GraphicsBase, public GeometrySink {
 public:
  static constexpr std::uint32_t kMaxPieces = 1u << 18;

  // Raises Graphics::Exception "Pattern has zero length" when the entries kept sum to zero or to
  // less than the tolerance: such a pattern draws as a solid stroke.
  Dasher(float tolerance, const std::vector<float>& dashes, float dashOffset, std::shared_ptr<GeometrySink> target,
         const Rect<float>& visible = CurveCuller::kEverywhere);

  // For a pattern this class refuses because its entries sum to less than the tolerance but more
  // than zero, the share of its length that is dash (0 to 1): the stroke drawn solid with that
  // coverage looks the same as its dashes, which are far below a pixel. Empty for any other pattern.
  static std::optional<float> SolidShare(float tolerance, const std::vector<float>& dashes);

  // No fill rule reaches the target.
  void SetFillRule(FillRule::Enum) override {}
  void BeginFigure(const Point<float>& start) override;
  void EndFigure() override;
  void EndFigureClose() override;
  void LineTo(const Point<float>& point) override;
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override;

 private:
  void ResetPhase();
  void NormalizePhase();
  // Cuts the segment to `visible`, then dashes the part inside.
  void DashLine(const Point<float>& to);
  void DashVisible(const Point<float>& to);
  // Moves to `to` without drawing, the pattern on by `length`.
  void SkipTo(const Point<float>& to, float length);
  void EmitPiece(const Point<float>& from, const Point<float>& to);

  float tolerance_;
  std::vector<float> pattern_;
  float dashOffset_;
  float period_ = 0;
  // The phase: the current entry, the length of it already used, whether it is a gap, and
  // whether a zero-length dash is being shown.
  std::size_t entry_ = 0;
  float consumed_ = 0;
  bool gap_ = false;
  bool zeroShown_ = false;
  bool penDown_ = false;
  // Pieces cut so far; past the limit the stroke continues solid.
  std::uint32_t pieces_ = 0;
  Point<float> start_;
  Point<float> current_;
  std::shared_ptr<GeometrySink> target_;
  Rect<float> visible_;
};

}  // namespace Graphics
