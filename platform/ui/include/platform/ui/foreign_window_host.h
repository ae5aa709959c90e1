#pragma once
// A window of another process shown inside one of ours, filling it and following its size: the
// previewer's host side of embedding. The foreign window is put in our save-set, so that it goes
// back to the desktop's root, not down with us, when this process ends without letting go; it is
// told of focus changes as the XEmbed protocol has it. GUI thread only.

#include <memory>

#include "platform/ui/native_window_id.h"

namespace Platform::Ui {

class ForeignWindowHost {
 public:
  // Embeds `foreign` in `host`'s client area. Off X11, or for an id that is no window, nothing is
  // embedded (IsEmbedded is false).
  ForeignWindowHost(Window& host, NativeWindowId foreign);
  // Hides the foreign window and gives it back to the root.
  ~ForeignWindowHost();
  ForeignWindowHost(const ForeignWindowHost&) = delete;
  ForeignWindowHost& operator=(const ForeignWindowHost&) = delete;

  bool IsEmbedded() const;
  // Adds a window of another process to this process's save-set (see above); false off X11.
  static bool KeepOnExit(NativeWindowId foreign);
  // Hides a window of another process and gives it back to the root, wherever it lies.
  static void Release(NativeWindowId foreign);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
