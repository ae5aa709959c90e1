#include "main/dialogs/skin/fadener.h"

namespace Dialogs {

Fadener::Fadener(Target& target) : target_(target) { StartHideDelay(); }

// The timers go before the window they fade.
Fadener::~Fadener() {
  fade_.reset();
  delay_.reset();
}

void Fadener::StartHideDelay() {
  delay_.reset();
  delay_ = std::make_unique<Common::Timer>(this);
  delay_->Start(kHideDelayMs);
}

void Fadener::StartFade() {
  fade_.reset();
  fade_ = std::make_unique<Common::Timer>(this);
  fade_->Start(kFadeStepMs);
}

void Fadener::BecomeOpaque() {
  fade_.reset();
  target_.SetAlpha(255);
  StartHideDelay();
}

void Fadener::OnPointerEntered() { BecomeOpaque(); }

void Fadener::OnTimer(Common::Timer& timer) {
  if (&timer == delay_.get()) {
    // Deleting the timer that ticks is safe: its tick is being handled on this thread.
    delay_.reset();
    StartFade();
    return;
  }
  if (&timer != fade_.get()) return;
  if (target_.IsPointerOver()) {
    BecomeOpaque();
    return;
  }
  const int alpha = target_.Alpha();
  const std::uint8_t next = alpha <= kAlphaStep ? 0 : static_cast<std::uint8_t>(alpha - kAlphaStep);
  target_.SetAlpha(next);
  // Transparent: nothing more to do until the pointer comes back.
  if (next == 0) fade_.reset();
}

}  // namespace Dialogs
