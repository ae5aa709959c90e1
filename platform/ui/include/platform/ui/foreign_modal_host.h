#pragma once
// Modals of a window that sits inside another process's window. While the followed window is
// embedded there (by either side), this process's message boxes, template dialogs and modal windows
// open inside that window's top level, centred in it, instead of as windows of their own that the
// other program's user may never find. Elsewhere, and once the window is no longer embedded, they
// open as before. GUI thread only.

namespace Platform::Ui {

class Window;

class ForeignModalHost {
 public:
  // Follows `window` (it must outlive the following, or be followed no longer); null ends it.
  static void Follow(Window* window);
};

}  // namespace Platform::Ui
