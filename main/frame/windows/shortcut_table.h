#pragma once
// The frame's keyboard shortcuts by command: up to two keys each. The table names keys for the
// commands' tooltips, and the frame runs the commands of its Ctrl and Alt chords.

#include <array>
#include <span>
#include <string>

#include "platform/ui/input_event.h"

namespace Frame {

struct ShortcutKey {
  int virtualKey = 0;  // 0: no key
  unsigned modifiers = 0;  // Platform::Ui::Modifier bits
};

struct Shortcut {
  int command = 0;
  ShortcutKey first;
  ShortcutKey second;
};

std::span<const Shortcut> ShortcutTable();
// "Ctrl+Shift+S", "Shift+Delete", "F3", "Page Down"; empty for no key.
std::wstring ShortcutKeyText(const ShortcutKey& key);
// The command's keys for its tooltip, "Ctrl+C, Ctrl+Insert"; empty when it has none.
std::wstring ShortcutTextOf(int command);

}  // namespace Frame
