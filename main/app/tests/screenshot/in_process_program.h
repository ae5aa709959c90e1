#pragma once
// The program started inside a screenshot test as its start-up starts it (ProgramStartup and
// Application), its messages counted instead of shown, and the ribbon's controls found and
// clicked by xdotool where the X server shows them.

#include <gtest/gtest.h>

#include <string>

#include "main/app/message_port.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/ribbon_window.h"

namespace InProcessProgram {

class NoMessages : public MessagePort {
 public:
  int shown = 0;
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return ++shown, 1; }
};

// The child of `parent` with the command id `id`; 0 when there is none.
inline int FindControl(const Platform::Ui::RibbonHost& host, int parent, int id) {
  for (int handle : host.Children(parent))
    if (host.GetId(handle) == id) return handle;
  return 0;
}

// A click of xdotool in the middle of the ribbon control; the program sees it once its events run.
inline void ClickControl(Platform::Ui::RibbonWindow& ribbon, int handle) {
  const Math::RECT rect = ribbon.ControlRect(handle);
  ASSERT_LT(rect.left, rect.right);
  const Math::IntegerPoint at =
      Platform::Ui::ClientToScreen(ribbon, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  XdotoolDriver::Xdo({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
}

}  // namespace InProcessProgram
