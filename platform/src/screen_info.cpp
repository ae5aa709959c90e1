#include "platform/screen_info.h"

#include <mutex>

namespace Platform {

namespace {

std::mutex& ScreenLock() {
  static std::mutex lock;
  return lock;
}

ScreenInfo& Configured() {
  static ScreenInfo screen;
  return screen;
}

}  // namespace

ScreenInfo ScreenInfo::Current() {
  std::lock_guard<std::mutex> hold(ScreenLock());
  return Configured();
}

void ScreenInfo::Configure(const ScreenInfo& screen) {
  const ScreenInfo defaults;
  ScreenInfo accepted = screen;
  if (accepted.width < 1) accepted.width = defaults.width;
  if (accepted.height < 1) accepted.height = defaults.height;
  // Also refuses NaN.
  if (!(accepted.dpi >= 1.0f)) accepted.dpi = defaults.dpi;
  std::lock_guard<std::mutex> hold(ScreenLock());
  Configured() = accepted;
}

}  // namespace Platform
