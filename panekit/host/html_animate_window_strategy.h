#pragma once
// Slides a view up out of the bottom-right corner of the primary work area, one pixel per step,
// like a notification; after a show delay (0: none) it hides it. The steps are ticks of the GUI
// thread's timers: nothing but the GUI thread touches the window, and no step comes once the
// strategy or the window is gone.

#include <memory>

#include "panekit/host/html_view_strategy_dummy.h"

namespace Panekit {

class HtmlAnimateWindowStrategy : public HtmlViewStrategyDummy {
 public:
  HtmlAnimateWindowStrategy();
  HtmlAnimateWindowStrategy(const HtmlAnimateWindowStrategy&) = delete;
  HtmlAnimateWindowStrategy& operator=(const HtmlAnimateWindowStrategy&) = delete;
  ~HtmlAnimateWindowStrategy() override;

  // Waits just below the work area, right-aligned.
  bool InitializeComplete(WindowHandle window) override;

  // Starts the slide again from below the work area.
  void Start();
  // Ends the slide or the show delay; the window stays where it is.
  void Stop();
  // Runs the GUI thread's events until the slide and the show delay are over (GUI thread).
  void Join();
  bool Joinable() const;

  // Milliseconds per one-pixel step (10) and before the window hides (0: it stays).
  unsigned AnimationDelay() const;
  void AnimationDelay(unsigned milliseconds);
  unsigned ShowDelay() const;
  void ShowDelay(unsigned milliseconds);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace Panekit
