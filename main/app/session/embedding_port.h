#pragma once
// What the previewers' pipe commands act on: the program's main window in embedding mode. The
// pipe thread calls these; the program's own port carries each call to the GUI thread.

#include <cstdint>
#include <string>

namespace App {

class EmbeddingPort {
 public:
  virtual ~EmbeddingPort() = default;
  // 0 when a document was opened, E_FAIL (0x80004005) otherwise, or a positive system code.
  virtual std::int32_t OpenDocument(const std::wstring& path) = 0;
  // 0 when the window was visible before, else the last error (0 when there is none).
  virtual std::int32_t ShowMaximized() = 0;
  // The main window's X11 id; 0 where there is none (off xcb).
  virtual std::uint32_t MainWindow() = 0;
  // Sizes the main window to `parent` at (0, 0), makes it its child without a frame; false off xcb
  // or for a window that does not exist.
  virtual bool AttachToParent(std::uint32_t parent) = 0;
  virtual void ResizeWindow(std::int32_t width, std::int32_t height) = 0;
  // Closes every document without asking, then the frame; returns at once.
  virtual void CloseApplication() = 0;
  // The client has gone, perhaps while a command runs and waits on a modal nobody will answer now:
  // the modals are cancelled and the program ends. Any thread; returns at once.
  virtual void ClientGone() = 0;
};

}  // namespace App
