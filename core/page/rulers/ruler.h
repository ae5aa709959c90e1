#pragma once
// One ruler of a document view: a strip 23 pixels thick along the view's top (horizontal) or
// left (vertical) edge. In the document view (mode 0) it shows the current page's extent as a
// white band and a scale in the user's unit; in the print preview (mode 1) it shows the page's
// dimension as a number between two arrows.
//
// A ruler's own coordinates start at its strip: along the axis, view coordinate - 23; across it,
// 0..23, with the page band at 4..19. The display's pixels per inch are given once, when the
// ruler is made; a zoom or resolution that gives no whole pixel per inch draws no scale.

#include <cstdint>
#include <memory>
#include <string>

#include "common/math/point.h"
#include "common/math/rectangle.h"

namespace Graphics {
class Brush;
class RenderTarget;
struct Matrix;
}  // namespace Graphics

namespace Core {

class FreeTypeFace;
class RulerUnits;

class Ruler {
 public:
  static constexpr int kThickness = 23;
  static constexpr float kBandInset = 4.0f;
  static constexpr float kBandHeight = 15.0f;
  static constexpr float kLabelSize = 10.5f;
  static constexpr float kDimensionSize = 10.0f;
  static constexpr float kArrowSize = 8.0f;

  // The distance between two ticks in pixels and the value it stands for.
  struct Step {
    float pixels = 0.0f;
    float value = 0.0f;
  };

  Ruler(std::shared_ptr<const RulerUnits> units, float dpi);
  Ruler(const Ruler&) = delete;
  Ruler& operator=(const Ruler&) = delete;
  virtual ~Ruler();

  // Stores the geometry; changed tells whether any value differed, lengthChanged whether the
  // length did.
  void SetGeometry(std::uint32_t length, float origin, float originEnd, float pageStart, float pageEnd, int bandStart,
                   float zoom);
  void SetMode(int mode);
  void SetBackgroundColor(std::uint32_t argb) { backgroundColor_ = argb; }
  // The label face and its name; an empty face draws ticks without numbers.
  void SetFont(const std::wstring& name, std::shared_ptr<FreeTypeFace> face);

  // Pixels per inch at the current zoom and the same rounded half away from zero; false when the
  // rounded value is not a positive number, in which case nothing is scaled.
  bool GetScale(float& pixelsPerInch, int& rounded) const;
  // A position (pixels at 100 % from the origin) as a view coordinate, and back. Without a scale
  // every position is the origin and every coordinate position 0.
  int ToPixel(float position) const;
  float FromPixel(int pixel) const;

  // Draws the ruler under `matrix`, keeping the target's transform: the dimension in mode 1,
  // else the background (and, in mode 0, the scale).
  void Draw(const std::shared_ptr<Graphics::RenderTarget>& target, const Graphics::Matrix& matrix);

  // The strip's size: (length, 23) or (23, length).
  virtual Math::Point GetSize() const = 0;
  // The white band of the page in ruler coordinates, and its size.
  virtual Math::Rectangle GetPageBand() const = 0;
  virtual Math::Point GetPageBandSize() const = 0;

  // The value as a label: its digits when it is a whole number, else empty (2.5 gives "").
  static std::wstring FormatLabel(float value);
  // The tick step for a unit `pixelsPerUnit` pixels long: whole multiples of 5 units until a step
  // is at least 25 pixels, then halved while it is over 40. A zero step for a length that is not
  // a positive finite number.
  static Step ChooseStep(float pixelsPerUnit);
  // A shaft from `from` to `to` with a head at `to`: a cross bar `size` long and two barbs reaching
  // twice that back along the shaft.
  static void DrawArrow(Graphics::RenderTarget& target, const Math::Point& from, const Math::Point& to, float size);

  bool IsChanged() const { return changed_; }
  bool IsLengthChanged() const { return lengthChanged_; }
  std::uint32_t GetLength() const { return length_; }
  float GetZoom() const { return zoom_; }
  int GetMode() const { return mode_; }

 protected:
  // Fills the strip with the background and, in mode 0, draws the scale; a ruler of length 0
  // draws nothing.
  void DrawBackground(const std::shared_ptr<Graphics::RenderTarget>& target);
  // The base fills the page band white; the rulers add ticks and numbers.
  virtual void DrawScale(const std::shared_ptr<Graphics::RenderTarget>& target);
  // Nothing in the base; the rulers draw the page's dimension.
  virtual void DrawDimension(const std::shared_ptr<Graphics::RenderTarget>& target);

  // The step of the scale in the user's unit; false when there is none to draw.
  bool GetScaleStep(Step& step) const;
  // The page's dimension with the unit's name ("8.5 in"), measured from origin to originEnd, which
  // the print preview gives in inches.
  std::wstring DimensionLabel() const;
  const std::shared_ptr<Graphics::Brush>& Black() const { return black_; }

  std::shared_ptr<const RulerUnits> units_;
  float dpi_;
  std::uint32_t length_ = 0;
  float origin_ = 0.0f;
  float originEnd_ = 0.0f;
  float pageStart_ = 0.0f;
  float pageEnd_ = 0.0f;
  int bandStart_ = 0;
  float zoom_ = 100.0f;
  bool changed_ = false;
  bool lengthChanged_ = false;
  std::uint32_t backgroundColor_ = 0;
  std::wstring fontName_;
  std::shared_ptr<FreeTypeFace> face_;
  int mode_ = 0;

 private:
  std::shared_ptr<Graphics::Brush> black_;
  std::shared_ptr<Graphics::Brush> white_;
};

}  // namespace Core
