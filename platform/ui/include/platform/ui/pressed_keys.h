#pragma once
// The keys a window saw go down and not yet up. A release whose press went to another window is
// not the window's: a dialog that closes on Return hands the focus back before the key is let go,
// and the release must not act (a check box that toggles on release) where the press never came;
// nor do the repeats of a key held down since then.
// Shift, Ctrl and Alt are let through either way: they only hold a state, which their release
// ends wherever it was begun.

#include <set>

#include "platform/ui/input_event.h"

namespace Platform::Ui {

class PressedKeys {
 public:
  // Whether the press goes to the window: the repeats of a key held down since it went down over
  // another window are that window's (Return held past the auto-repeat delay while a dialog closes).
  bool Press(int virtualKey, bool autoRepeat) {
    if (autoRepeat && !IsModifier(virtualKey) && !keys_.contains(virtualKey)) return false;
    keys_.insert(virtualKey);
    return true;
  }
  // Whether the release goes to the window; a key's last release forgets it (an auto-repeat's
  // release comes before its next press).
  bool Release(int virtualKey, bool autoRepeat) {
    if (IsModifier(virtualKey)) return true;
    const auto found = keys_.find(virtualKey);
    if (found == keys_.end()) return false;
    if (!autoRepeat) keys_.erase(found);
    return true;
  }
  // The window lost the keyboard: releases from now on belong to presses elsewhere.
  void Clear() { keys_.clear(); }

 private:
  static bool IsModifier(int virtualKey) {
    return virtualKey == VirtualKey::Shift || virtualKey == VirtualKey::Control || virtualKey == VirtualKey::Menu;
  }

  std::set<int> keys_;
};

}  // namespace Platform::Ui
