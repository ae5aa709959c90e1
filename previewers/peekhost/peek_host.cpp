#include "previewers/peekhost/peek_host.h"

#include <cstdio>

#include "platform/module_path.h"
#include "platform/session.h"
#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/native_window_id.h"
#include "platform/wide_path.h"
#include "previewers/core/helper_proxy.h"
#include "previewers/core/install_location.h"

namespace Peekhost {

using Platform::Ui::GuiThread;
using Road = Previewer::ClientManager::Road;

namespace {

constexpr char kProgram[] = "kelo-pdf-5";
// kelo-peek's status when the preview could not be shown.
constexpr int kFailed = 1;

}  // namespace

PeekHost::PeekHost(std::filesystem::path document, StartMode start, Road road)
    : document_(std::move(document)), start_(start), road_(road) {}

PeekHost::~PeekHost() { Close(); }

void PeekHost::Open() {
  window_ = std::make_unique<Platform::Ui::SurfaceWindow>(*this, Platform::Ui::SurfaceWindowOptions{});
  window_->SetTitle(L"kelo-peek: " + Platform::FromPath(document_.filename()));
  window_->SetGeometry({0, 0, kWidth, kHeight});
  window_->onResized = [this](int width, int height) {
    if (splash_) splash_->Resize(width, height);
    if (client_) client_->Resize(width, height);
  };
  window_->Show();
  const std::uint32_t host = Platform::Ui::NativeWindowId::Of(*window_).value;

  Previewer::ClientManager::Hooks hooks;
  hooks.windowKnown = [this](std::uint32_t mainWindow) {
    try {
      return GuiThread::Send([this, mainWindow] { return Embed(mainWindow); });
    } catch (const std::exception&) {
      return false;  // the preview is closing
    }
  };
  hooks.shown = [this] {
    GuiThread::Post([this] {
      if (splash_ && !closed_) splash_->Hide();
    });
  };
  hooks.release = [this](std::uint32_t mainWindow) { Release(mainWindow); };
  hooks.failed = [this] {
    GuiThread::Post([this] {
      if (client_) Fail(client_->CurrentState());
    });
  };
  client_ = std::make_unique<Previewer::ClientManager>(
      host, Platform::FromPath(std::filesystem::absolute(document_)), road_,
      [this](const std::vector<std::string>& arguments) { return Start(arguments); }, std::move(hooks));
  client_->Start();
  splash_ = std::make_unique<SplashManager>(
      *window_, Previewer::SplashBanner::Load(Previewer::GetInstallLocation(Previewer::kProductName)));
  splash_->Show();
}

bool PeekHost::Start(const std::vector<std::string>& arguments) {
  if (start_ == StartMode::Service)
    return RecasterLib::HelperProxy::Instance().StartMainApp(arguments, Platform::CurrentSessionId());
  // Beside kelo-peek, as the package installs both.
  const auto programFolder = Platform::ProgramFolder();
  if (!programFolder) return false;
  std::error_code ignored;
  return program_.Start(*programFolder / kProgram, arguments, std::filesystem::current_path(ignored)) ==
         Platform::Error::Success;
}

bool PeekHost::Embed(std::uint32_t mainWindow) {
  if (closed_) return false;
  if (road_ == Road::ProgramAttaches) return Platform::Ui::ForeignWindowHost::KeepOnExit({mainWindow});
  embedded_ = std::make_unique<Platform::Ui::ForeignWindowHost>(*window_, Platform::Ui::NativeWindowId{mainWindow});
  // The document opens next: the banner stays until it shows, and what the open asks comes over it.
  if (splash_) splash_->Raise();
  return embedded_->IsEmbedded();
}

void PeekHost::Release(std::uint32_t mainWindow) {
  if (embedded_) {
    embedded_.reset();
  } else {
    Platform::Ui::ForeignWindowHost::Release({mainWindow});
  }
}

void PeekHost::Fail(Previewer::ClientManager::State state) {
  if (closed_) return;
  using State = Previewer::ClientManager::State;
  const char* what = state == State::StartFailed ? "the workspace program could not be started"
                     : state == State::GaveUp    ? "the workspace program did not answer"
                                                 : "the workspace program could not show the document";
  std::fprintf(stderr, "kelo-peek: %s: %s\n", document_.c_str(), what);
  Close(kFailed);
}

void PeekHost::Close(int status) {
  if (closed_) return;
  closed_ = true;
  if (client_) client_->Close();
  client_.reset();
  embedded_.reset();
  splash_.reset();
  if (window_) window_->Hide();
  Platform::Ui::Application::Quit(status);
}

void PeekHost::OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT&) {
  surface.Fill({0, 0, surface.Width(), surface.Height()}, 0xFFFFFFFF);
}

}  // namespace Peekhost
