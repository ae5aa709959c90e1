#pragma once
// kelo-peek's one preview: a window of its own standing in for a preview pane, the banner over it
// while a private instance of the workspace program starts, then the program's window inside it,
// filling it and following its size. Closing the window ends the program; a preview that cannot be
// shown (the program does not start or answer, the document does not open) ends kelo-peek with
// status 1. GUI thread only.

#include <filesystem>
#include <memory>

#include "platform/child_process.h"
#include "platform/ui/foreign_window_host.h"
#include "platform/ui/surface_window.h"
#include "previewers/core/client_manager.h"
#include "previewers/peekhost/splash_manager.h"

namespace Peekhost {

enum class StartMode { Direct, Service };

class PeekHost : public Platform::Ui::SurfaceWindowHandler {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  PeekHost(std::filesystem::path document, StartMode start, Previewer::ClientManager::Road road);
  ~PeekHost() override;
  PeekHost(const PeekHost&) = delete;
  PeekHost& operator=(const PeekHost&) = delete;

  // Shows the window and the banner and starts the program.
  void Open();
  // Lets go of the program's window, ends the program and leaves the event loop with `status`.
  void Close(int status = 0);

 private:
  void OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) override;
  void OnCloseRequest() override { Close(); }
  bool Start(const std::vector<std::string>& arguments);
  bool Embed(std::uint32_t mainWindow);
  // Reports why the preview cannot be shown and ends with status 1.
  void Fail(Previewer::ClientManager::State state);
  void Release(std::uint32_t mainWindow);

  const std::filesystem::path document_;
  const StartMode start_;
  const Previewer::ClientManager::Road road_;
  std::unique_ptr<Platform::Ui::SurfaceWindow> window_;
  std::unique_ptr<SplashManager> splash_;
  std::unique_ptr<Platform::Ui::ForeignWindowHost> embedded_;
  Platform::ChildProcess program_;
  std::unique_ptr<Previewer::ClientManager> client_;
  bool closed_ = false;
};

}  // namespace Peekhost
