#pragma once
// A mouse cursor drawn by the program: 32-bit straight ARGB pixels (0xAARRGGBB), rows from the
// top, and the hot spot. Shown over one window until another cursor is set there.

#include <cstdint>
#include <vector>

#include "platform/ui/cursor_table.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

struct CursorPicture {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<std::uint32_t> pixels;  // width * height
};

// Shows `picture` over the window's client area; a picture without pixels shows the arrow.
void ShowCursorPicture(Window& window, const CursorPicture& picture);
// Shows one of the system's cursors over the window's client area.
void ShowSystemCursor(Window& window, CursorShape shape);

}  // namespace Platform::Ui
