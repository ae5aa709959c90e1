#pragma once
// The style words of a view's window by their Win32 bits, and what each becomes on this platform:
// a popup is frameless, a child is placed inside its parent, a layered window is translucent, a
// tool window has no task bar entry; the maximise box allows maximising.

#include <cstdint>

#include "platform/ui/surface_window.h"

namespace Panekit::WindowStyle {

using Bits = std::uint32_t;

inline constexpr Bits Popup = 0x80000000, Child = 0x40000000, ClipSiblings = 0x04000000;
inline constexpr Bits ClipChildren = 0x02000000, SystemMenu = 0x00080000, ThickFrame = 0x00040000;
inline constexpr Bits MinimizeBox = 0x00020000, MaximizeBox = 0x00010000;
inline constexpr Bits ExToolWindow = 0x00000080, ExLayered = 0x00080000;
inline constexpr Bits ClassVRedraw = 0x0001, ClassHRedraw = 0x0002, ClassDoubleClicks = 0x0008;

inline Platform::Ui::SurfaceWindowOptions OptionsOf(Bits style, Bits exStyle, Platform::Ui::Window* parent) {
  Platform::Ui::SurfaceWindowOptions options;
  options.owner = parent;
  options.child = (style & Child) != 0 && parent != nullptr;
  options.frameless = (style & Popup) != 0;
  options.translucent = (exStyle & ExLayered) != 0;
  options.toolWindow = (exStyle & ExToolWindow) != 0;
  return options;
}

}  // namespace Panekit::WindowStyle
