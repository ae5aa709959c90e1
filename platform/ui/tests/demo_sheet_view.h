#pragma once
// A small scroll view as the document view draws: a light background, one white sheet with a
// one-pixel grey frame just outside it, moved by the vertical scroll bar.

#include "platform/ui/scroll_view_window.h"

namespace UiTest {

class DemoSheetView : public Platform::Ui::ScrollViewHandler {
 public:
  static constexpr std::uint32_t Background = 0xFFFAFAFA;
  static constexpr std::uint32_t Sheet = 0xFFFFFFFF;
  static constexpr std::uint32_t FrameColor = 0xFF666666;
  static constexpr int Margin = 20, SheetWidth = 200, SheetHeight = 280;

  // The sheet in client coordinates at scroll position `scrollY`.
  static Math::RECT SheetRect(int scrollY) {
    return {Margin, Margin - scrollY, Margin + SheetWidth, Margin + SheetHeight - scrollY};
  }

  void OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) override;
  void OnScroll(Platform::Ui::ScrollBar bar, int code, int position) override;

  Platform::Ui::ScrollViewWindow* window = nullptr;
  int scrollY = 0;
  int paints = 0;
};

}  // namespace UiTest
