/*
 * Covers the host's client area with a white child window and, when there is a banner, redraws it
 * from a timer that runs from construction until Hide or destruction.
 */
#include "previewers/peekhost/splash_manager.h"

#include "platform/timer_service.h"

namespace Peekhost {

SplashManager::SplashManager(Platform::Ui::Window& host, std::unique_ptr<Previewer::SplashBanner> banner)
    : banner_(std::move(banner)) {
  Platform::Ui::SurfaceWindowOptions options;
  options.owner = &host;
  options.child = true;
  window_ = std::make_unique<Platform::Ui::SurfaceWindow>(*this, options);
  const Math::RECT area = host.ClientRect();
  window_->SetGeometry(area);
  // Without a banner no timer is set, so the callback below can use banner_ unchecked.
  if (!banner_) return;
  if (auto timers = Platform::TimerService::Current()) {
    timers->Set(kTimerId, kInterval, [this](int) {
      banner_->OnTimer();
      window_->Invalidate();
    });
  }
}

SplashManager::~SplashManager() {
  // The callback captures this, so the timer must go before the members it uses.
  if (auto timers = Platform::TimerService::Current()) timers->Kill(kTimerId);
  window_->DropHandler();
  window_->Hide();
}

void SplashManager::Show() { window_->Show(); }

void SplashManager::Hide() {
  // Show does not set the timer again, so a banner shown after this stands still.
  if (auto timers = Platform::TimerService::Current()) timers->Kill(kTimerId);
  window_->Hide();
}

void SplashManager::Raise() { window_->Raise(); }

void SplashManager::Resize(int width, int height) { window_->SetGeometry({0, 0, width, height}); }

void SplashManager::OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT&) {
  // Filled first, as it would otherwise paint over the banner.
  surface.Fill({0, 0, surface.Width(), surface.Height()}, 0xFFFFFFFF);
  if (banner_) banner_->Draw(surface);
}

}  // namespace Peekhost
