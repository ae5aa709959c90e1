#include "main/view/pages/page_rendering_callback.h"

#include "main/view/window/base_document_view.h"

namespace View {

PageRenderingCallback::PageRenderingCallback(BaseDocumentView* view) : view_(view), timer_(this) {}

PageRenderingCallback::~PageRenderingCallback() { timer_.Start(0); }

void PageRenderingCallback::OnRenderStarted() {
  const std::lock_guard lock(mutex_);
  if (inProgress_ == 0 && view_) timer_.Start(kInterval);
  ++inProgress_;
}

void PageRenderingCallback::OnRenderFinished() {
  const std::lock_guard lock(mutex_);
  if (inProgress_ == 0) return;  // a finish without its start changes nothing
  if (--inProgress_ == 0) timer_.Start(0);
  if (view_) view_->Invalidate();
}

void PageRenderingCallback::OnTimer(Common::Timer&) {
  BaseDocumentView* view = nullptr;
  {
    const std::lock_guard lock(mutex_);
    view = view_;
  }
  // The timer runs on the GUI thread, which is also the only thread that detaches the view.
  if (view) view->Invalidate();
}

void PageRenderingCallback::Detach() {
  const std::lock_guard lock(mutex_);
  view_ = nullptr;
  timer_.Start(0);
}

int PageRenderingCallback::GetInProgressCount() const {
  const std::lock_guard lock(mutex_);
  return inProgress_;
}

bool PageRenderingCallback::IsTimerRunning() const {
  const std::lock_guard lock(mutex_);
  return timer_.IsRunning();
}

}  // namespace View
