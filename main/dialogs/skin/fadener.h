#pragma once
// Fading of a layered window: fully opaque for five seconds after it shows or the pointer was
// over it, then 16 steps down every 100 ms to transparent. The pointer over the window makes it
// opaque at once and starts the delay again. Once transparent the fade timer stops; the window's
// pointer-enter wakes the fader, so an invisible window costs no ticks. GUI thread only: the
// timers tick on the GUI thread and stop with the fader, so a window released between two steps is
// never touched again.

#include <cstdint>
#include <memory>

#include "common/timers/timer.h"
#include "common/timers/timer_event_handler.h"

namespace Dialogs {

class Fadener : public Common::TimerEventHandler {
 public:
  static constexpr unsigned kHideDelayMs = 5000;
  static constexpr unsigned kFadeStepMs = 100;
  static constexpr int kAlphaStep = 16;

  // The faded window: its constant alpha (a change pushes the window to the screen) and whether
  // the pointer is over it now.
  class Target {
   public:
    virtual ~Target() = default;
    virtual std::uint8_t Alpha() const = 0;
    virtual void SetAlpha(std::uint8_t alpha) = 0;
    virtual bool IsPointerOver() const = 0;
  };

  // `target` must outlive the fader. The delay starts now.
  explicit Fadener(Target& target);
  ~Fadener() override;
  Fadener(const Fadener&) = delete;
  Fadener& operator=(const Fadener&) = delete;

  // Replaces the delay timer by a new one of 5000 ms.
  void StartHideDelay();
  // Replaces the fade timer by a new one of 100 ms.
  void StartFade();
  // The pointer entered the window: opaque at once and a new delay.
  void OnPointerEntered();

  bool IsDelaying() const { return delay_ != nullptr; }
  bool IsFading() const { return fade_ != nullptr; }

  void OnTimer(Common::Timer& timer) override;

 private:
  void BecomeOpaque();

  Target& target_;
  std::unique_ptr<Common::Timer> fade_;
  std::unique_ptr<Common::Timer> delay_;
};

}  // namespace Dialogs
