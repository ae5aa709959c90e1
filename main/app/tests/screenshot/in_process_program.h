#pragma once
// The program started inside a screenshot test as its start-up starts it (ProgramStartup and
// Application), its messages counted instead of shown, and the ribbon's controls found and
// clicked by xdotool where the X server shows them.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "main/app/session/message_port.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/view/pages/page_rendering_callback.h"
#include "main/view/window/document_view.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/testing/gui_testing.h"

namespace InProcessProgram {

class NoMessages : public App::MessagePort {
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

// Waits, running the program's events, until the X server shows what `window` draws, `busy` (when
// given) no longer holds, and that picture has stayed the same for 200 ms: the window is laid out,
// drawn and on the screen, so that a click lands where its layout says. Whether it settled within
// `limit`.
inline bool ShownSettled(const Platform::Ui::Window& window, const std::function<bool()>& busy = {},
                         std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  KeloTest::PageImage last;
  auto since = std::chrono::steady_clock::now();
  return KeloTest::WaitUntil(
      [&] {
        const auto now = std::chrono::steady_clock::now();
        KeloTest::PageImage shown = KeloTest::GrabFromScreen(window);
        const bool drawn = XdotoolDriver::Alike(KeloTest::Grab(window), shown);
        if (!drawn || (busy && busy()) || !XdotoolDriver::Alike(shown, last)) {
          last = std::move(shown);
          since = now;
          return false;
        }
        return now - since >= std::chrono::milliseconds(200);
      },
      limit);
}

// The view's pages once they are rendered and shown as they are drawn.
inline bool PagesShown(View::DocumentView& view) {
  return ShownSettled(view.GetWindow(), [&] {
    const auto callback = view.GetRenderCallback();
    return callback && callback->GetInProgressCount() > 0;
  });
}

}  // namespace InProcessProgram
