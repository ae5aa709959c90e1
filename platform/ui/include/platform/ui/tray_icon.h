#pragma once
// An icon in the desktop's notification area (the system tray): its picture and tip, a passing
// message beside it, and the user's clicks on it. A desktop without a notification area takes
// none of it: Show and ShowMessage answer false and nothing else happens; when an area appears
// later, the owner hears it and may show the icon again. GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "common/math/win_rect.h"

namespace Platform::Ui {

class TrayIcon {
 public:
  // The clicks the icon reports, numbered as the window messages of the same clicks.
  static constexpr unsigned kLeftButtonUp = 0x0202, kLeftButtonDoubleClick = 0x0203;
  static constexpr unsigned kRightButtonUp = 0x0205, kMiddleButtonUp = 0x0208;

  TrayIcon() = default;
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  virtual ~TrayIcon() = default;

  // Whether the desktop has a notification area now.
  virtual bool Available() const = 0;
  // Puts the icon into the area, or refreshes it there: the picture's bytes (PNG, ICO...; empty
  // or undecodable gives a blank icon) and the tip. False when no area takes it.
  virtual bool Show(std::span<const std::uint8_t> picture, const std::wstring& tip) = 0;
  virtual void Hide() = 0;
  virtual bool Shown() const = 0;
  // Where the icon stands, in desktop pixels; empty while it is not shown.
  virtual Math::RECT Place() const = 0;
  // A message shown over the icon for about `milliseconds`; false when the icon is not shown or
  // the desktop cannot show one.
  virtual bool ShowMessage(const std::wstring& title, const std::wstring& text, int milliseconds) = 0;

  // Set by the owner. A click on the icon, with the pointer in desktop pixels.
  std::function<void(unsigned message, int x, int y)> onMouse;
  // The notification area appeared (true) or went away (false).
  std::function<void(bool available)> onAvailabilityChanged;
};

// The toolkit's tray icon; needs the GUI application of the process.
std::unique_ptr<TrayIcon> MakeTrayIcon();

}  // namespace Platform::Ui
