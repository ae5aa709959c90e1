#pragma once
// A progress bar's window that paints what its owner laid out: the background, a flat sunken
// edge, the filled part stamped column by column with the bar image, and one text drawn up to
// three times, each time clipped to one region in that region's colour (so a text over the
// bar's end changes colour at exactly that pixel column). It asks its owner for a fresh layout
// before each painting. GUI thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "common/math/win_rect.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

struct TextProgressPicture {
  // Nothing is painted (a range whose minimum is not below its maximum).
  bool empty = true;
  // Columns [barLeft, barRight) are stamped with the bar image.
  int barLeft = 0, barRight = 0;
  // The text's regions; an empty rectangle is no region.
  Math::RECT before, bar, after;
  std::wstring text;
  // The text's top-left corner; turned a quarter left when vertical.
  int textX = 0, textY = 0;
  bool vertical = false;
  // 0xRRGGBB: outside the bar, over the bar.
  std::uint32_t textColor = 0, overColor = 0xFFFFFF;
};

class TextProgressWindow : public Window {
 public:
  enum class SystemColor { Highlight, ButtonFace, WindowText, Window };
  // The bar image: one colour, 1 pixel wide and 10 high, stretched to 3 × 21 (at 96 dpi).
  static constexpr std::uint32_t kBarColor = 0x4D82B8;

  explicit TextProgressWindow(Window* parent = nullptr);
  ~TextProgressWindow() override;

  void SetPicture(const TextProgressPicture& picture);
  const TextProgressPicture& Picture() const;
  // The width and height a text takes in the window's font.
  Math::RECT MeasureText(const std::wstring& text) const;
  // 0xRRGGBB of the desktop's colour.
  std::uint32_t GetSystemColor(SystemColor color) const;

  // Asked before each painting: the owner sets the picture.
  std::function<void()> onLayout;
};

}  // namespace Platform::Ui
