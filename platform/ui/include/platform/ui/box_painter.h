#pragma once
// The narrow painter that the HTML layout engine draws a page through: filled boxes, border sides,
// rounded clips, text runs in a font handle and decoded images. Coordinates are surface pixels;
// colours are 0xAARRGGBB, not premultiplied. Font and image handles stay valid in every painter of
// the process, so a page measured through one painter can be drawn through another.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Platform::Ui {

class PaintSurface;

struct BoxRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Horizontal and vertical radius of each corner.
struct BoxRadii {
  int topLeftX = 0, topLeftY = 0;
  int topRightX = 0, topRightY = 0;
  int bottomRightX = 0, bottomRightY = 0;
  int bottomLeftX = 0, bottomLeftY = 0;
};

enum class LineStyle { None, Solid, Dotted, Dashed, Double };

struct BoxSide {
  int width = 0;
  LineStyle style = LineStyle::None;
  std::uint32_t argb = 0;
};

struct BoxBorders {
  BoxSide left, top, right, bottom;
  BoxRadii radii;
};

struct FontMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  int xHeight = 0;
};

// Bits of a font's decoration.
enum FontDecoration : unsigned { kDecorationUnderline = 1, kDecorationOverline = 2, kDecorationLineThrough = 4 };

using FontHandle = std::uintptr_t;
using ImageHandle = std::uintptr_t;

class BoxPainter {
 public:
  virtual ~BoxPainter() = default;

  // A font of `family` (a CSS family list) at `sizePx` with a CSS weight (100..900); 0 when none.
  virtual FontHandle CreateFont(const std::string& family, int sizePx, int weight, bool italic, unsigned decoration,
                                FontMetrics& metrics) = 0;
  virtual void DeleteFont(FontHandle font) = 0;
  virtual int TextWidth(std::string_view utf8, FontHandle font) = 0;
  // Decodes image bytes (PNG, JPEG, GIF...); 0 when they do not decode.
  virtual ImageHandle CreateImage(std::span<const unsigned char> bytes, int& width, int& height) = 0;
  virtual void DeleteImage(ImageHandle image) = 0;

  virtual void FillBox(const BoxRect& box, const BoxRadii& radii, std::uint32_t argb) = 0;
  virtual void DrawBorders(const BoxRect& box, const BoxBorders& borders) = 0;
  // The text's baseline box: `at` is the run's line box, its top the top of the font's height.
  virtual void DrawText(std::string_view utf8, FontHandle font, std::uint32_t argb, const BoxRect& at) = 0;
  virtual void DrawImage(ImageHandle image, const BoxRect& at) = 0;
  virtual void FillEllipse(const BoxRect& box, std::uint32_t argb, bool outlineOnly) = 0;
  // Clips are nested: each one narrows the previous until it is popped.
  virtual void PushClip(const BoxRect& box, const BoxRadii& radii) = 0;
  virtual void PopClip() = 0;
};

// A painter that draws onto `surface` with the toolkit's painter and its fonts (fontconfig). With no
// surface it only measures: fonts and images are made, drawing does nothing. Needs the GUI
// application of the process.
std::unique_ptr<BoxPainter> MakeSurfacePainter(PaintSurface* surface);

}  // namespace Platform::Ui
