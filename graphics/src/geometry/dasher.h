#pragma once
// The dasher of the stroker: cuts every figure it receives into dashes by a pattern of
// alternating dash and gap lengths, and sends each dash on as an open figure of straight
// segments (closed figures too: their dashes get caps at both ends).
//
// The pattern starts afresh, at the dash offset, with every figure. Entries that are negative or
// not finite are left out of the pattern. A stroke is cut into at most kMaxPieces dashes and
// gaps; whatever follows is drawn solid, so that no input can make the stroke loop or grow
// without bound.

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"

namespace Graphics {

class Dasher : public GraphicsBase, public GeometrySink {
 public:
  static constexpr std::uint32_t kMaxPieces = 1u << 18;

  // Raises Graphics::Exception "Pattern has zero length" when the entries kept sum to zero or to
  // less than the tolerance: such a pattern draws as a solid stroke.
  Dasher(float tolerance, const std::vector<float>& dashes, float dashOffset, std::shared_ptr<GeometrySink> target);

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
  void DashLine(const Point<float>& to);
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
};

}  // namespace Graphics
