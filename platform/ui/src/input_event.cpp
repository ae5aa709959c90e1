#include "platform/ui/input_event.h"

#include <Qt>

namespace Platform::Ui {

int VirtualKeyFromToolkit(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VirtualKey::F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return VirtualKey::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VirtualKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VirtualKey::Return;
    case Qt::Key_Shift: return VirtualKey::Shift;
    case Qt::Key_Control: return VirtualKey::Control;
    case Qt::Key_Alt: return VirtualKey::Menu;
    case Qt::Key_Pause: return VirtualKey::Pause;
    case Qt::Key_Escape: return VirtualKey::Escape;
    case Qt::Key_Space: return VirtualKey::Space;
    case Qt::Key_PageUp: return VirtualKey::Prior;
    case Qt::Key_PageDown: return VirtualKey::Next;
    case Qt::Key_End: return VirtualKey::End;
    case Qt::Key_Home: return VirtualKey::Home;
    case Qt::Key_Left: return VirtualKey::Left;
    case Qt::Key_Up: return VirtualKey::Up;
    case Qt::Key_Right: return VirtualKey::Right;
    case Qt::Key_Down: return VirtualKey::Down;
    case Qt::Key_Insert: return VirtualKey::Insert;
    case Qt::Key_Delete: return VirtualKey::Delete;
    case Qt::Key_Menu: return VirtualKey::Apps;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return VirtualKey::OemPlus;  // the key that carries "=" and "+"
    case Qt::Key_Minus: return VirtualKey::OemMinus;
    default: return 0;
  }
}

int WheelAccumulator::Add(int delta) {
  // Long arithmetic: a hostile device may send deltas near the int range.
  const long long total = static_cast<long long>(carried_) + delta;
  const long long notches = total / 120;
  carried_ = static_cast<int>(total - notches * 120);
  return static_cast<int>(notches);
}

}  // namespace Platform::Ui
