#pragma once
// Keyboard, mouse and wheel input as window code expects it: keys by their Win32 virtual-key
// numbers, wheel turns in whole notches of 120 units.

#include <cstdint>

#include "common/math/integer_polygon.h"

namespace Platform::Ui {

namespace VirtualKey {
inline constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12;
inline constexpr int Pause = 0x13, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23;
inline constexpr int Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D;
inline constexpr int Delete = 0x2E, Apps = 0x5D, F1 = 0x70, Add = 0x6B, Subtract = 0x6D;
inline constexpr int OemPlus = 0xBB, OemMinus = 0xBD;
}  // namespace VirtualKey

// The key number of a GUI toolkit key code, 0 when there is none.
int VirtualKeyFromToolkit(int toolkitKey);

enum class InputKind { KeyDown, KeyUp, Char, ButtonDown, ButtonUp, DoubleClick, MouseMove, Wheel, HorizontalWheel };

enum class MouseButton { None, Left, Right, Middle };

namespace Modifier {
inline constexpr unsigned Shift = 1, Control = 2, Alt = 4;
}  // namespace Modifier

struct InputEvent {
  InputKind kind = InputKind::MouseMove;
  int virtualKey = 0;  // key events
  char32_t character = 0;  // Char
  bool autoRepeat = false;
  MouseButton button = MouseButton::None;
  unsigned modifiers = 0;  // Modifier bits
  Math::IntegerPoint position;  // client coordinates, mouse and wheel events
  int wheelNotches = 0;  // Wheel: positive away from the user
};

// Turns raw wheel deltas into whole notches, carrying the rest to the next turn (a touchpad sends
// many small deltas).
class WheelAccumulator {
 public:
  // Adds `delta` (120 per notch) and returns the whole notches reached.
  int Add(int delta);
  void Reset() { carried_ = 0; }
  int Carried() const { return carried_; }

 private:
  int carried_ = 0;
};

}  // namespace Platform::Ui
