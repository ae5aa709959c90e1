#pragma once
// Where a window is on the desktop, and the desktop itself; the style sheet that skins every
// window. GUI thread only.

#include <string>

#include "common/math/win_rect.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

// The window's frame in desktop pixels.
Math::RECT WindowFrame(const Window& window);
// Raises the window above the others (restored when minimised) and gives it the input focus, also
// when another program is in the foreground (as far as the window system allows): on X11 the
// window manager is asked as a pager asks it, and without one the window takes the focus itself.
void BringToFront(Window& window);
// Lets the window system move the window with the mouse from the press in progress, as a drag on
// its caption does; false where the window system does not offer it.
bool StartWindowMove(Window& window);
// The primary screen's rectangle.
Math::RECT DesktopRect();
// Skins every window of the application with a toolkit style sheet; an empty text removes it.
void SetApplicationStyleSheet(const std::string& styleSheet);
bool HasApplicationStyleSheet();

// The program's built-in colour themes. Default is the toolkit's own palette, which the program
// had at start; the others replace it for every window.
enum class ColorTheme { Default, White, Red, Black };
// Gives every window of the application the theme's palette and redraws them all.
void SetApplicationColorTheme(ColorTheme theme);
ColorTheme GetApplicationColorTheme();

}  // namespace Platform::Ui
