#pragma once
// What a dialog draws its background with: fills, simple shapes and text in the dialog's font.
// Colours are 0xRRGGBB. Text is placed by its top-left corner. Valid only during the call that
// hands it out.

#include <cstdint>
#include <string>
#include <vector>

#include "common/math/integer_polygon.h"
#include "common/math/win_rect.h"
#include "platform/ui/paint_surface.h"

namespace Platform::Ui {

struct TextSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const TextSize&) const = default;
};

namespace TextStyle {
inline constexpr unsigned Normal = 0, Bold = 1, Underline = 2;
}  // namespace TextStyle

class DialogCanvas {
 public:
  virtual ~DialogCanvas() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Fill(const Math::RECT& rect, std::uint32_t rgb) = 0;
  virtual void FillEllipse(const Math::RECT& rect, std::uint32_t rgb) = 0;
  virtual void FillPolygon(const std::vector<Math::IntegerPoint>& points, std::uint32_t rgb) = 0;
  // A one-pixel outline along the inside of `rect`.
  virtual void Frame(const Math::RECT& rect, std::uint32_t rgb) = 0;
  virtual void DrawText(int x, int y, const std::wstring& text, std::uint32_t rgb,
                        unsigned style = TextStyle::Normal) = 0;
  virtual TextSize Measure(const std::wstring& text, unsigned style = TextStyle::Normal) const = 0;
  // The picture at its own size, its top left at (x, y), blended over what is drawn.
  virtual void DrawPicture(int x, int y, const PaintSurface& picture) {
    (void)x;
    (void)y;
    (void)picture;
  }
};

}  // namespace Platform::Ui
