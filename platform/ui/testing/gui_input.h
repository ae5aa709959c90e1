#pragma once
// Input with modifier keys for GUI tests, sent to a window as the toolkit delivers it: keys with
// Ctrl, Shift or Alt, wheel turns with modifiers at a point, and a left-button drag.

#include <string>

#include "platform/ui/window.h"

namespace KeloTest {

// Modifier bits as Platform::Ui::Modifier: 1 Shift, 2 Control, 4 Alt.
void PressKeyWith(Platform::Ui::Window& window, int toolkitKey, unsigned modifiers);
// A wheel turn of `delta` units at the client point (x, y).
void TurnWheelAt(Platform::Ui::Window& window, int x, int y, int delta, unsigned modifiers);
// A click at the client point (x, y) with the modifier keys held; the right button when `right`.
void ClickWith(Platform::Ui::Window& window, int x, int y, unsigned modifiers, bool right = false);
// Left button down at the first point, moved through the steps to the second, released there.
void Drag(Platform::Ui::Window& window, int fromX, int fromY, int toX, int toY, int steps = 4);
// Keys and typing sent straight to a native widget (a status-bar pane's edit), as to the focused
// widget; its shown text. The frame's shortcuts do not see these keys.
void PressKeyOnWidget(void* widget, int toolkitKey, unsigned modifiers);
void TypeOnWidget(void* widget, const std::string& text);
std::wstring EditText(void* widget);
// The toolkit key codes of F3, F11, Escape, Page Down, Backspace and Delete.
int ToolkitKeyF(int number);
int ToolkitKeyEscape();
int ToolkitKeyPageDown();
int ToolkitKeyBackspace();
int ToolkitKeyDelete();

}  // namespace KeloTest
