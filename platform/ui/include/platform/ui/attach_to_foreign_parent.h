#pragma once
// Puts a top-level window of ours inside a window of another process, as an embedded viewer's
// main window goes into its host: sized to the host at (0, 0), without a frame. The host's size
// comes from the X server (the toolkit reports 0 x 0 for a window it did not make).

#include "platform/ui/native_window_id.h"

namespace Platform::Ui {

// False off X11 or when `parent` is no window.
bool AttachToForeignParent(Window& window, NativeWindowId parent);
// Whether `window` lies in a window of another process now.
bool HasForeignParent(Window& window);
// Shows `window`: filling its foreign parent when it has one, else maximised. Whether it was
// visible before.
bool ShowFillingParent(Window& window);
// Moves `window` to (0, 0) of its parent with that size.
void MoveToOrigin(Window& window, int width, int height);

}  // namespace Platform::Ui
