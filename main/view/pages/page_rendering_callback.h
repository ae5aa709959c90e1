#pragma once
// Connects the page renderer's workers back to a view: while any page of the view renders, a
// 400 ms timer repaints the view; each finished page repaints it at once; the timer stops when
// the last page in flight finishes. The view is cleared under the mutex when it dies, so a
// worker that finishes afterwards touches nothing. The timer's start and stop are carried to the
// GUI thread by the timer service.

#include <mutex>

#include "common/timers/timer.h"
#include "common/timers/timer_event_handler.h"
#include "main/view/pages/page_rendering_notification.h"

namespace View {

class BaseDocumentView;

class PageRenderingCallback : public PageRenderingNotification, public Common::TimerEventHandler {
 public:
  static constexpr unsigned kInterval = 400;

  explicit PageRenderingCallback(BaseDocumentView* view);
  ~PageRenderingCallback() override;

  void OnRenderStarted() override;
  void OnRenderFinished() override;
  void OnTimer(Common::Timer& timer) override;
  // The view is going away: no more repaints.
  void Detach();

  int GetInProgressCount() const;
  bool IsTimerRunning() const;

 private:
  mutable std::mutex mutex_;
  BaseDocumentView* view_;
  Common::Timer timer_;
  int inProgress_ = 0;
};

}  // namespace View
