#include "panekit/host/html_window_restart_manager_strategy.h"

#include "panekit/view/html_view.h"
#include "panekit/view/window_messages.h"
#include "platform/ui/gui_thread.h"

namespace Panekit {

MessageResult HtmlWindowRestartManagerStrategy::DispatchWindowMessage(WindowHandle window, MessageCode message,
                                                                      MessageWParam, MessageLParam lParam, int*) {
  if ((message == Message::QueryEndSession || message == Message::EndSession) &&
      lParam == Message::EndSessionCloseApp) {
    // After the message is answered; the view is looked up again then, it may be gone.
    Platform::Ui::GuiThread::Post([window] {
      if (HtmlView* view = HtmlView::FromWindow(window)) view->Destroy();
    });
  }
  return 0;
}

}  // namespace Panekit
