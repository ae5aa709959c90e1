#pragma once
// The program's one application object: the start-up sequence (command line, instance check,
// environment, imaging library, templates, main frame, the file of the command line, getting-
// started window, association offer, window placement), the shut-down sequence, and the few
// process-wide services the rest of the program asks of it. GUI thread only.

#include <string>
#include <vector>

#include "common/product_name.h"
#include "main/app/startup/command_line_info_ex.h"
#include "main/command/command_ids.h"
#include "main/command/settings/page_setup_preferences.h"
#include "platform/ui/input_event.h"

namespace App {

class StartupServices;

class Application {
 public:
  static constexpr auto& kMainWindowTitle = Common::kProductNameW;
  static constexpr int kRecentFileCount = 6;

  // Becomes the current application; `services` must outlive it.
  explicit Application(StartupServices& services);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The current application object; null when there is none.
  static Application* GetApplication();

  // The PDF core's notification: only bit 0x10000 of the code names a text (number 65536, else
  // number 0); a text that exists is shown in the message box over the main window.
  static void ShowCoreMessage(int code);
  static int CoreMessageTextId(int code) { return code & 0x10000; }

  // The start-up sequence over the program's arguments (without its name). True keeps the
  // program running, as long as a main window was created.
  bool InitInstance(const std::vector<std::wstring>& arguments);
  // The shut-down sequence; the exit code, always 0.
  int ExitInstance();
  // Ctrl+N and Ctrl+O (without Alt) run New and Open; true when the key was taken.
  bool PreTranslateKey(const Platform::Ui::InputEvent& key);
  void OnLanguageChanged();

  const CommandLineInfoEx& CommandLine() const { return commandLine_; }
  bool IsHidden() const { return hidden_; }
  bool IsEmptyStart() const { return emptyStart_; }
  const std::wstring& StylesFolder() const { return stylesFolder_; }
  Command::PageSetupPreferences GetDefaultPageSize() const { return pageSettings_; }
  void SetDefaultPageSize(const Command::PageSetupPreferences& settings) { pageSettings_ = settings; }
  std::wstring GetMainWindowTitle() const { return kMainWindowTitle; }
  bool HardwareDrawing() const { return hardwareDrawing_; }
  bool SmoothingAvailable() const { return smoothingAvailable_; }
  // How the main window was shown: 1 normal, 3 maximised; 0 before it is shown.
  int ShowCommand() const { return showCommand_; }

 private:
  bool ProcessShellCommand();
  void InitializeEnvironment();
  // Where the program lives, for the file manager's commands, when no folder is recorded yet.
  static void RecordInstallFolder();
  void StartGraphics();
  void ShowGraphicsFailureMessage();

  StartupServices& services_;
  CommandLineInfoEx commandLine_;
  bool emptyStart_ = false;
  bool hidden_ = false;
  std::wstring stylesFolder_;
  Command::PageSetupPreferences pageSettings_;
  bool pageSettingsLoaded_ = false;
  bool graphicsStarted_ = false;
  bool hardwareDrawing_ = false;
  bool smoothingAvailable_ = false;
  int showCommand_ = 0;
};

// The check state after a click: 0 gives 1, 1 gives 0, anything else 2 (mixed).
int InvertCheckState(int state);

}  // namespace App
