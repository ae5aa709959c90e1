#pragma once
// The pipe commands' port over the program's main frame: each call runs on the GUI thread (Send),
// the close is posted so that the pipe thread never waits for it. A close still queued when the
// port goes (the program is ending anyway) does nothing. A client gone while a modal is up (one the
// open shows, or one the user opened) ends the program as SIGTERM does (CloseRequest): the modals
// first, then the frame; without one the pipe thread's close does it.

#include <atomic>
#include <memory>

#include "main/app/session/embedding_port.h"

namespace Frame {
class MainFrame;
}

namespace App {

class FrameEmbeddingPort : public EmbeddingPort {
 public:
  // `frame` must outlive the port.
  explicit FrameEmbeddingPort(Frame::MainFrame& frame) : frame_(frame) {}

  std::int32_t OpenDocument(const std::wstring& path) override;
  std::int32_t ShowMaximized() override;
  std::uint32_t MainWindow() override;
  bool AttachToParent(std::uint32_t parent) override;
  void ResizeWindow(std::int32_t width, std::int32_t height) override;
  void CloseApplication() override;
  void ClientGone() override;

 private:
  Frame::MainFrame& frame_;
  // Expires with the port (GUI thread), before the frame goes.
  std::shared_ptr<Frame::MainFrame*> alive_ = std::make_shared<Frame::MainFrame*>(&frame_);
  // Opens that the pipe thread waits for.
  std::shared_ptr<std::atomic<int>> opening_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace App
