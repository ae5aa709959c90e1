#include "main/app/session/close_request.h"

#include <atomic>

#include "main/frame/windows/main_frame.h"
#include "platform/ui/application.h"
#include "platform/ui/modal.h"

namespace App {

namespace {

std::atomic<bool> requested{false};
// True while Step closes the frame: a request that comes meanwhile cancels the question the frame
// asks (which keeps the frame) and goes.
bool closing = false;
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

}  // namespace

void CloseRequest::Request() { requested = true; }

bool CloseRequest::IsPending() { return requested; }

bool CloseRequest::Step(Frame::MainFrame* frame) {
  if (!requested) return false;
  // The request stays while a modal is up: the frame is closed once the modals have gone.
  if (Platform::Ui::Modal::CancelInnermost()) {
    if (closing) requested = false;
    return false;
  }
  // Before the frame exists the request waits for it.
  if (!frame || closing) return false;
  requested = false;
  closing = true;
  const bool closed = frame->Window().Close();
  closing = false;
  if (!closed) return false;
  Platform::Ui::Application::Quit(0);
  return true;
}

}  // namespace App
