#include "panekit/host/ignore_exit_strategy.h"

#include "panekit/view/html_view.h"
#include "panekit/view/window_messages.h"
#include "platform/ui/gui_thread.h"

namespace Panekit {

MessageResult IgnoreExitStrategy::DispatchWindowMessage(WindowHandle, MessageCode message, MessageWParam wParam,
                                                        MessageLParam, int* handled) {
  if (message == Message::Close && wParam == 0 && handled != nullptr) *handled = 1;
  return 0;
}

void IgnoreExitStrategy::BeginForceClose(WindowHandle window) {
  // The window is looked up again when the request arrives: it may be gone by then.
  Platform::Ui::GuiThread::Post([window] { ForceClose(window); });
}

void IgnoreExitStrategy::ForceClose(WindowHandle window) {
  if (HtmlView* view = HtmlView::FromWindow(window)) view->SendMessage(Message::Close, 1, 0);
}

}  // namespace Panekit
