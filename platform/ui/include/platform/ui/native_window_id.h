#pragma once
// A window as the X server knows it: the 32-bit X11 id that another process can embed, attach to
// or ask about. Only under an X11 display (Xwayland counts); elsewhere every id is 0.

#include <cstdint>

namespace Platform::Ui {

class Window;

struct NativeWindowId {
  std::uint32_t value = 0;

  bool IsNull() const { return value == 0; }
  bool operator==(const NativeWindowId&) const = default;

  // The X11 id of `window`'s top level, made now when it has none yet; 0 off X11.
  static NativeWindowId Of(Window& window);
  // Whether the application draws through an X11 display.
  static bool OnX11();
  // Whether the X server knows `id` as a window now; its size when `width` and `height` are given.
  static bool Exists(NativeWindowId id, int* width = nullptr, int* height = nullptr);
};

}  // namespace Platform::Ui
