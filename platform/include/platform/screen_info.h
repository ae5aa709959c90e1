#pragma once
// The measurements of the screen that pages are laid out for. There is no desktop window to ask
// here: the answer is a configured size, else a full-HD screen at 96 dots per inch.

namespace Platform {

struct ScreenInfo {
  int width = 1920;
  int height = 1080;
  float dpi = 96.0f;

  // The configured screen, else the default one. Safe from any thread.
  static ScreenInfo Current();
  // Replaces the screen answered from now on; sizes and resolutions below 1 restore the default
  // value of that field.
  static void Configure(const ScreenInfo& screen);
};

}  // namespace Platform
