#pragma once
// Helpers for GUI tests, without toolkit types: grabs of a window's client area, bounded waits
// that keep the event loop running, input sent to a window, and image comparison. The tests link
// kelo_platform_ui_testing, whose main makes the one offscreen application of the process.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "testing/page_comparison.h"

namespace KeloTest {

// Runs the GUI thread's events until `condition` holds or `timeout` has passed; whether it held.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
// Runs the events queued now (and those they post) without waiting for more.
void ProcessEvents();

// The client area of `window` as it is drawn now (pixels 0x..RRGGBB, opaque).
PageImage Grab(const Platform::Ui::Window& window);
// The client area as the window system shows it (a real screen grab; under xcb only).
PageImage GrabFromScreen(const Platform::Ui::Window& window);
// The client area as the window system shows it once that is what the window has drawn (within 2
// per channel), waiting up to `timeout`; the last grab when it never is. The server shows a paint
// a moment after it is made, later on a busy machine.
PageImage GrabShownFromScreen(const Platform::Ui::Window& window,
                              std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
// A rectangle of the screen in desktop pixels, whoever's windows show there (under xcb only).
PageImage GrabScreen(int x, int y, int width, int height);
// A top-level window of any process by its X id, as it has drawn itself (under xcb only): a
// translucent window (a menu, a note) shows black in a grab of the screen without a compositor.
PageImage GrabXWindow(unsigned long id);
bool SavePng(const PageImage& image, const std::filesystem::path& path);
// An empty image when the file cannot be read.
PageImage LoadPng(const std::filesystem::path& path);
// The largest difference of one channel between two images of one size; -1 when sizes differ.
int MaxChannelDifference(const PageImage& a, const PageImage& b);
// Checks a grab against its committed reference image, which KELO_SCREENSHOT_UPDATE=1 rewrites from
// the grab first: the same size and no channel more than 2 apart.
void ExpectMatchesReference(const PageImage& shown, const std::filesystem::path& reference);

// The texts that the visible labels and buttons inside `window` show now (pane tabs and captions
// among them), in no particular order.
std::vector<std::wstring> ShownTexts(const Platform::Ui::Window& window);

// Clicks the first visible button inside `window` that shows `text` (a pane's tab or pin, a status
// bar button) where it stands, so that what lies over it would take the click; whether there was one.
bool ClickButton(const Platform::Ui::Window& window, const std::wstring& text);
// Where that button stands on the desktop, for a click of the window system's own; an empty
// rectangle when none shows the text.
Math::RECT ButtonScreenRect(const Platform::Ui::Window& window, const std::wstring& text);
// Where row `row` of the pop-up list open now (a drop-down's list) stands on the desktop; an empty
// rectangle while none is open or it has no such row.
Math::RECT PopupRowScreenRect(int row);
// Whether a pop-up (a drop-down's list, a menu) is open now.
bool IsPopupOpen();

// Input sent to the window's widget as the toolkit delivers it (keys by toolkit key code).
void PressKey(Platform::Ui::Window& window, int toolkitKey);
void Click(Platform::Ui::Window& window, int x, int y);
// A wheel turn of `delta` units (120 per notch), away from the user when positive.
void TurnWheel(Platform::Ui::Window& window, int delta);

// A key pressed on the control of the window that has (or last had) the focus.
void PressKeyOnFocus(Platform::Ui::Window& window, int toolkitKey);
// A mouse move to (x, y) in the client area.
void MoveMouse(Platform::Ui::Window& window, int x, int y);
// Puts the pointer at desktop pixel (x, y), where the next question for its place finds it.
void PutPointer(int x, int y);
// Under a real window system, puts the pointer at the centre of the screen, where a freshly started
// X server has it, and waits until the server has it there; offscreen it does nothing.
void CentrePointer();
// Asks the window to close, as its close box does.
void CloseWindow(Platform::Ui::Window& window);
// Types `text` into the control that has the focus in the window.
void TypeText(Platform::Ui::Window& window, const std::string& text);

// Toolkit key codes of the keys the tests press most.
int ToolkitKeyOfLetter(char letter);
// Of a Win32 virtual-key number (Escape, Return, Space, Tab, the arrows, Page Up and Down, Home and
// End); 0 for the others.
int ToolkitKeyOfVirtualKey(int virtualKey);

}  // namespace KeloTest
