/*
 * Drives the slide with two timers. Start works out the path and sets the step timer; the last
 * step hands over to the hide timer or ends the run. Position, delays and timer ids live in a
 * shared State that the timer callbacks hold only weakly. Every end of a run goes through Finish,
 * which also lets a waiting Join return.
 */
#include "panekit/host/html_animate_window_strategy.h"

#include <algorithm>
#include <atomic>

#include "panekit/view/html_view.h"
#include "platform/timer_service.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/screen.h"
#include "platform/ui/surface_window.h"
#include "window_geometry.h"

namespace Panekit {

namespace {

// Timer ids of their own, apart from those the program numbers itself.
int NextTimerId() {
  // Atomic, so strategies made on different threads still get distinct ids; each State takes two.
  static std::atomic<int> next{0x41A00000};
  return next++;
}

}  // namespace

struct HtmlAnimateWindowStrategy::State {
  WindowHandle window = nullptr;
  unsigned animationDelay = 10;
  unsigned showDelay = 0;
  int stepTimer = NextTimerId();
  int hideTimer = NextTimerId();
  bool running = false;
  // The next position to move to, and the height and work-area bottom as they were at Start; a
  // later resize does not change the path.
  int x = 0, y = 0, height = 0, bottom = 0;
  // Points to the loop on Join's stack, so it is set only while Join runs.
  Platform::Ui::EventLoop* joining = nullptr;

  // The window while it is still a view's.
  Platform::Ui::SurfaceWindow* Surface() const {
    return HtmlView::FromWindow(window) != nullptr ? WindowGeometry::Surface(window) : nullptr;
  }

  void Finish() {
    // Cleared before the timers are killed: a tick that still arrives sees it and does nothing.
    running = false;
    if (auto timers = Platform::TimerService::Current()) {
      timers->Kill(stepTimer);
      timers->Kill(hideTimer);
    }
    if (joining != nullptr) joining->Quit();
  }
};

HtmlAnimateWindowStrategy::HtmlAnimateWindowStrategy() : state_(std::make_shared<State>()) {}

HtmlAnimateWindowStrategy::~HtmlAnimateWindowStrategy() { Stop(); }

bool HtmlAnimateWindowStrategy::InitializeComplete(WindowHandle window) {
  state_->window = window;
  if (auto* surface = state_->Surface()) {
    const Math::RECT area = Platform::Ui::Screen::Primary().workArea;
    const Math::RECT at = surface->Geometry();
    surface->Move(area.right - (at.right - at.left), area.bottom);
  }
  return false;
}

void HtmlAnimateWindowStrategy::Start() {
  // A restart ends the earlier run first, which also releases a Join waiting on it.
  Stop();
  auto* surface = state_->Surface();
  auto timers = Platform::TimerService::Current();
  // Without a view's window or a timer service nothing runs, and Join then returns at once.
  if (surface == nullptr || !timers) return;
  const Math::RECT area = Platform::Ui::Screen::Primary().workArea;
  const Math::RECT at = surface->Geometry();
  state_->height = at.bottom - at.top;
  state_->x = area.right - (at.right - at.left);
  state_->y = area.bottom;
  state_->bottom = area.bottom;
  state_->running = true;
  // A strong pointer here would let the timers keep the State alive after the strategy is gone.
  const std::weak_ptr<State> weak = state_;
  const auto hide = [weak](int) {
    auto state = weak.lock();
    if (!state || !state->running) return;
    if (auto* window = state->Surface()) window->Hide();
    state->Finish();
  };
  const auto step = [weak, hide](int) {
    auto state = weak.lock();
    if (!state || !state->running) return;
    auto* window = state->Surface();
    if (window == nullptr) {
      state->Finish();
      return;
    }
    window->Move(state->x, state->y);
    window->Raise();
    // With the work area ending at 1040 and a window 200 high, y runs from 1040 to 841: 200 steps,
    // about two seconds at 10 ms.
    if ((state->y - 1) + state->height > state->bottom) {
      --state->y;
      return;
    }
    auto service = Platform::TimerService::Current();
    // The step timer must go before the wait, or it would keep ticking, since the run still counts
    // as running until the window hides. Without a timer service no hide could come, so the run
    // ends here with the window left showing.
    if (service) service->Kill(state->stepTimer);
    if (state->showDelay == 0 || !service) {
      state->Finish();
      return;
    }
    service->Set(state->hideTimer, state->showDelay, hide);
  };
  // A window without height has no way to slide; only the show delay is left.
  if (state_->height <= 0) {
    if (state_->showDelay == 0) {
      state_->Finish();
      return;
    }
    timers->Set(state_->hideTimer, state_->showDelay, hide);
    return;
  }
  // A delay of 0 becomes 1 ms.
  timers->Set(state_->stepTimer, std::max(1u, state_->animationDelay), step);
}

void HtmlAnimateWindowStrategy::Stop() {
  if (state_->running) state_->Finish();
}

void HtmlAnimateWindowStrategy::Join() {
  if (!state_->running) return;
  Platform::Ui::EventLoop loop;
  state_->joining = &loop;
  loop.Run();
  state_->joining = nullptr;
}

bool HtmlAnimateWindowStrategy::Joinable() const { return state_->running; }

unsigned HtmlAnimateWindowStrategy::AnimationDelay() const { return state_->animationDelay; }
void HtmlAnimateWindowStrategy::AnimationDelay(unsigned milliseconds) { state_->animationDelay = milliseconds; }
unsigned HtmlAnimateWindowStrategy::ShowDelay() const { return state_->showDelay; }
// Read when the last step is done, so a change during the slide still counts; the step delay is
// read only by Start.
void HtmlAnimateWindowStrategy::ShowDelay(unsigned milliseconds) { state_->showDelay = milliseconds; }

}  // namespace Panekit
