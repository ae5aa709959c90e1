#include "main/app/startup/application.h"

#include <filesystem>

#include "common/localization/localization_manager.h"
#include "common/settings/settings_values.h"
#include "main/app/startup/startup_services.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/settings/graphics_capabilities.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/module_path.h"
#include "platform/wide_path.h"

namespace App {

namespace {

Application* current = nullptr;

}  // namespace

Application::Application(StartupServices& services) : services_(services) { current = this; }

Application::~Application() {
  if (graphicsStarted_) services_.StopGraphics();
  if (current == this) current = nullptr;
}

Application* Application::GetApplication() { return current; }

void Application::ShowCoreMessage(int code) {
  const std::wstring text = Common::LocalizationManager::Instance().GetStringById(CoreMessageTextId(code));
  if (!text.empty()) Message::ShowText(text);
}

bool Application::InitInstance(const std::vector<std::wstring>& arguments) {
  // Files locked for the start are let go however it ends.
  struct Unlock {
    StartupServices& services;
    ~Unlock() { services.UnlockFiles(); }
  } unlock{services_};
  commandLine_.Parse(arguments);
  if (commandLine_.closePreviousInstance) {
    services_.ClosePreviousInstances();
    return true;
  }
  if (!services_.StartLocalization()) {
    services_.ShowLocalizationFailure();
    return false;
  }
  services_.SetApplicationIdentity();
  emptyStart_ = commandLine_.empty;
  hidden_ = commandLine_.hideMode;

  // Re-saving sets up the PDF core too: it opens no window but loads and writes a document.
  if (commandLine_.cc) {
    services_.InitializePdfCore();
  } else {
    if (!commandLine_.newInstance && services_.IsAnotherInstanceRunning()) {
      services_.HandOverToRunningInstance(commandLine_);
      return true;
    }
    if (commandLine_.shellCommand == ShellCommand::FileOpen) services_.LockFile(commandLine_.fileName);
    RecordInstallFolder();
    InitializeEnvironment();
    if (!hidden_ && Common::Settings::ReadAllowAutomaticUpdates() && services_.RunAutomaticUpdateCheck()) return true;
    if (!hidden_) services_.ShowSplash();
    StartGraphics();
    services_.RegisterDocumentTemplates();
    if (!services_.CreateMainFrame(hidden_)) return false;
    services_.ConnectLanguageChanged();
    if (commandLine_.startServerPipe) services_.StartServerPipe(commandLine_.pipeName);
    if (!commandLine_.newInstance) Common::Settings::WriteHandler(services_.MainWindowHandle());
  }

  if (!ProcessShellCommand()) return false;
  if (!hidden_) services_.HideSplash();
  // A document opened with the program is what the user came for: the getting-started window
  // would open over it, so it waits for a plain start.
  const bool opensDocuments = commandLine_.shellCommand == ShellCommand::FileOpen && !commandLine_.fileNames.empty();
  if (!commandLine_.newInstance && !opensDocuments && Common::Settings::ReadShowPresentation()) {
    services_.RunCommand(CommandId::kWelcomer);
  }
  if (services_.HasMainWindow()) {
    if (!hidden_) {
      if (Common::Settings::ReadShowAssociationDialog() && !services_.IsPdfHandler()) services_.ShowAssociationDialog();
      showCommand_ = services_.RestoreAndShowMainWindow();
    }
    services_.BringMainWindowToFront();
  }
  if (!hardwareDrawing_ && !hidden_ && services_.HasMainWindow()) ShowGraphicsFailureMessage();
  services_.RefreshCommand(CommandId::kUseGpuAcceleratedGraphics);
  services_.RefreshCommand(CommandId::kSmoothImages);
  if (!opensDocuments) services_.BringWelcomeWindowToTop();
  return true;
}

bool Application::ProcessShellCommand() {
  if (commandLine_.shellCommand != ShellCommand::FileOpen) return true;
  if (commandLine_.cc) {
    if (services_.IsPdfFile(commandLine_.fileName)) services_.ReSaveFile(commandLine_.fileName);
    // Re-saving ends the program in every case.
    return false;
  }
  for (const std::wstring& file : commandLine_.fileNames) services_.LoadDocument(file);
  return true;
}

void Application::RecordInstallFolder() {
  if (Common::Settings::ReadInstallFolder()) return;
  if (const auto program = Platform::ExecutablePath())
    Common::Settings::WriteInstallFolder(Platform::FromPath(program->parent_path()));
}

void Application::InitializeEnvironment() {
  services_.LoadRecentFileList(kRecentFileCount);
  stylesFolder_ = Platform::FromPath((Platform::ToPath(Command::GetModuleDirectory()) / "Styles"));
  pageSettings_.Load();
  pageSettingsLoaded_ = true;
  services_.ApplySkin(stylesFolder_);
  services_.InitializePdfCore();
  services_.InitializeJavaScript();
  services_.LoadOptimizedSaveSettings();
  services_.InitializeHtmlDialogs();
  services_.ApplySavedLanguage();
}

void Application::StartGraphics() {
  constexpr auto Hardware = Graphics::RuntimeMode::Hardware;
  constexpr auto Software = Graphics::RuntimeMode::Software;
  const Graphics::RuntimeParameters probe = services_.StartGraphics({Hardware, true});
  services_.StopGraphics();
  const bool useHardware = Common::Settings::ReadUseGpuAcceleratedGraphics();
  const bool smoothImages = Common::Settings::ReadSmoothImages();
  hardwareDrawing_ = probe.mode == Hardware;
  Graphics::RuntimeParameters requested{Hardware, false};
  if (!useHardware || probe.mode == Software) {
    requested.mode = Software;
    smoothingAvailable_ = true;
  } else {
    smoothingAvailable_ = probe.smoothImages;
  }
  requested.smoothImages = smoothImages && smoothingAvailable_;
  services_.StartGraphics(requested);
  graphicsStarted_ = true;
  Command::GraphicsCapabilities::Current() = {hardwareDrawing_, smoothingAvailable_};
}

void Application::ShowGraphicsFailureMessage() {
  if (!Common::Settings::ReadShowGpuGraphicsFailMessage()) return;
  services_.ShowGraphicsFailureMessage();
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
}

int Application::ExitInstance() {
  services_.CloseWelcomeWindow();
  if (pageSettingsLoaded_) pageSettings_.Save();
  services_.StopServerPipe();
  services_.ShutdownOcr();
  services_.SaveOptimizedSaveSettings();
  return 0;
}

bool Application::PreTranslateKey(const Platform::Ui::InputEvent& key) {
  using namespace Platform::Ui;
  if (key.kind != InputKind::KeyDown || !(key.modifiers & Modifier::Control) || (key.modifiers & Modifier::Alt))
    return false;
  if (key.virtualKey == 'N') {
    services_.RunCommand(CommandId::kNewFile);
    return true;
  }
  if (key.virtualKey == 'O') {
    services_.RunCommand(CommandId::kOpenFile);
    return true;
  }
  return false;
}

void Application::OnLanguageChanged() {
  if (services_.HasMainWindow()) services_.RefreshAllCommands();
}

int InvertCheckState(int state) {
  if (state == 0) return 1;
  if (state == 1) return 0;
  return 2;
}

}  // namespace App
