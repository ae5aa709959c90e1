#pragma once
// The steps of start-up and shut-down that reach outside the application object: windows, the
// running instance, the subsystems that come later. ProgramStartup carries them out for the
// program (with do-nothing stand-ins for the subsystems not built yet); tests record them.

#include <cstdint>
#include <string>

#include "graphics/startup.h"
#include "platform/ui/input_event.h"

namespace App {

class CommandLineInfoEx;

class StartupServices {
 public:
  virtual ~StartupServices() = default;

  // The localisation manager loaded its module (it was asked in the application's constructor).
  virtual bool StartLocalization() = 0;
  // "PDF localization system bad initialized." with OK only: no text table is loaded.
  virtual void ShowLocalizationFailure() = 0;
  virtual void ClosePreviousInstances() = 0;
  // The process's identity for the desktop (task bar grouping).
  virtual void SetApplicationIdentity() = 0;

  virtual bool IsAnotherInstanceRunning() = 0;
  virtual void HandOverToRunningInstance(const CommandLineInfoEx& commandLine) = 0;
  // Keeps the named file in place while the program starts; UnlockFiles when the start is over.
  virtual void LockFile(const std::wstring& path) = 0;
  virtual void UnlockFiles() = 0;

  // The environment, in its order.
  virtual void LoadRecentFileList(int entries) = 0;
  virtual void ApplySkin(const std::wstring& stylesFolder) = 0;
  virtual void InitializePdfCore() = 0;
  virtual void InitializeJavaScript() = 0;
  virtual void LoadOptimizedSaveSettings() = 0;
  virtual void InitializeHtmlDialogs() = 0;
  virtual void ApplySavedLanguage() = 0;

  // True when the user accepted an update whose installer now runs.
  virtual bool RunAutomaticUpdateCheck() = 0;
  virtual void ShowSplash() = 0;
  virtual void HideSplash() = 0;

  // The imaging library: started once to probe, then for good.
  virtual Graphics::RuntimeParameters StartGraphics(const Graphics::RuntimeParameters& requested) = 0;
  virtual void StopGraphics() = 0;

  virtual void RegisterDocumentTemplates() = 0;
  // Creates and loads the main frame, not shown yet; false when it cannot.
  virtual bool CreateMainFrame(bool hiddenMode) = 0;
  virtual bool HasMainWindow() = 0;
  virtual std::uint32_t MainWindowHandle() = 0;
  virtual void ConnectLanguageChanged() = 0;
  virtual void StartServerPipe(const std::wstring& pipeName) = 0;
  virtual void StopServerPipe() = 0;

  // The file-open road; ReSaveFile loads a PDF and saves it to the same path.
  virtual void LoadDocument(const std::wstring& path) = 0;
  virtual bool IsPdfFile(const std::wstring& path) = 0;
  virtual void ReSaveFile(const std::wstring& path) = 0;

  virtual void RunCommand(int id) = 0;
  virtual void RefreshCommand(int id) = 0;
  virtual void RefreshAllCommands() = 0;

  virtual bool IsPdfHandler() = 0;
  virtual void ShowAssociationDialog() = 0;
  // Restores the saved placement and shows the main window; the show command used.
  virtual int RestoreAndShowMainWindow() = 0;
  virtual void BringMainWindowToFront() = 0;
  // The "Graphics" message with the text of "IDS_GPU_GRAPHICS_ERROR"; it never holds up the start.
  virtual void ShowGraphicsFailureMessage() = 0;

  virtual void CloseWelcomeWindow() = 0;
  virtual void BringWelcomeWindowToTop() = 0;
  virtual void ShutdownOcr() = 0;
  virtual void SaveOptimizedSaveSettings() = 0;
};

}  // namespace App
