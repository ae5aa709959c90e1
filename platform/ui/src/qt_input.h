#pragma once
// Qt's keyboard modifiers and mouse buttons in this layer's own terms, for the windows that pass
// input on to their handlers.

#include <Qt>

#include "platform/ui/input_event.h"

namespace Platform::Ui {

inline unsigned Modifiers(Qt::KeyboardModifiers mods) {
  unsigned bits = 0;
  if (mods & Qt::ShiftModifier) bits |= Modifier::Shift;
  if (mods & Qt::ControlModifier) bits |= Modifier::Control;
  if (mods & Qt::AltModifier) bits |= Modifier::Alt;
  return bits;
}

inline MouseButton Button(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::None;
  }
}

}  // namespace Platform::Ui
