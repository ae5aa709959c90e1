#pragma once
// The preview's banner in a window of its own over the host's client area, white with the banner
// drawn on it and animated every 100 ms. Without the banner's pictures the window shows blank.
// GUI thread only.

#include <memory>

#include "platform/ui/surface_window.h"
#include "previewers/core/splash_banner.h"

namespace Peekhost {

class SplashManager : public Platform::Ui::SurfaceWindowHandler {
 public:
  static constexpr int kTimerId = 10500;
  static constexpr unsigned kInterval = 100;

  // `host` must outlive the manager; `banner` may be null.
  SplashManager(Platform::Ui::Window& host, std::unique_ptr<Previewer::SplashBanner> banner);
  ~SplashManager() override;
  SplashManager(const SplashManager&) = delete;
  SplashManager& operator=(const SplashManager&) = delete;

  void Show();
  void Hide();
  // Over the program's window, while that window is in ours but not shown yet.
  void Raise();
  void Resize(int width, int height);
  bool HasBanner() const { return banner_ != nullptr; }
  const Platform::Ui::SurfaceWindow& BannerWindow() const { return *window_; }

 private:
  void OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) override;

  std::unique_ptr<Previewer::SplashBanner> banner_;
  std::unique_ptr<Platform::Ui::SurfaceWindow> window_;
};

}  // namespace Peekhost
