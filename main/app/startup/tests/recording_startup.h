/*
 * Lets a test run start-up without real windows, files or graphics and then check what was called
 * and in which order. Overrides append a text to one shared list, some with an argument added, and
 * those that must answer return a public field that the test sets before the run. The graphics
 * start is the exception: its answer depends on how many times it has been called. A few members
 * leave no step, so a comparison of the whole list does not see them.
 */
#pragma once
// Start-up services that record each step by name and answer from a few settable facts.

#include <string>
#include <vector>

#include "main/app/startup/command_line_info_ex.h"
#include "main/app/startup/startup_services.h"

namespace KeloTest {

class RecordingStartup : public App::StartupServices {
 public:
  std::vector<std::string> steps;
  bool localizationWorks = true;
  bool anotherInstance = false;
  bool updateInstalled = false;
  bool frameLoads = true;
  bool pdfHandler = false;
  bool pdfFile = true;
  Graphics::RuntimeMode::Enum probeMode = Graphics::RuntimeMode::Hardware;
  bool probeSmoothing = true;
  std::vector<Graphics::RuntimeParameters> graphicsRequests;
  std::vector<int> commands;
  bool frameCreated = false;
  int unlocks = 0;

  // The comma operator records the step first and then returns the field; the other overrides of
  // this form work the same way.
  bool StartLocalization() override { return Step("StartLocalization"), localizationWorks; }
  void ShowLocalizationFailure() override { Step("ShowLocalizationFailure"); }
  void ClosePreviousInstances() override { Step("ClosePreviousInstances"); }
  void SetApplicationIdentity() override { Step("SetApplicationIdentity"); }
  bool IsAnotherInstanceRunning() override { return Step("IsAnotherInstanceRunning"), anotherInstance; }
  // Recorded under a shorter name than the method's, so a test must look for "HandOver".
  void HandOverToRunningInstance(const App::CommandLineInfoEx&) override { Step("HandOver"); }
  void LockFile(const std::wstring&) override { Step("LockFile"); }
  // Only counted, so unlocking never shows up among the steps.
  void UnlockFiles() override { ++unlocks; }
  void LoadRecentFileList(int entries) override { Step("LoadRecentFileList " + std::to_string(entries)); }
  void ApplySkin(const std::wstring&) override { Step("ApplySkin"); }
  void InitializePdfCore() override { Step("InitializePdfCore"); }
  void InitializeJavaScript() override { Step("InitializeJavaScript"); }
  void LoadOptimizedSaveSettings() override { Step("LoadOptimizedSaveSettings"); }
  void InitializeHtmlDialogs() override { Step("InitializeHtmlDialogs"); }
  void ApplySavedLanguage() override { Step("ApplySavedLanguage"); }
  bool RunAutomaticUpdateCheck() override { return Step("RunAutomaticUpdateCheck"), updateInstalled; }
  void ShowSplash() override { Step("ShowSplash"); }
  void HideSplash() override { Step("HideSplash"); }
  // The first call answers with the probe fields whatever was requested; later calls echo the
  // request. The request is stored before the size is tested, so size 1 means the first call.
  // StopGraphics does not clear the list, so a start after a stop is still a later call.
  Graphics::RuntimeParameters StartGraphics(const Graphics::RuntimeParameters& requested) override {
    Step("StartGraphics");
    graphicsRequests.push_back(requested);
    if (graphicsRequests.size() == 1) return {probeMode, probeSmoothing};
    return requested;
  }
  void StopGraphics() override { Step("StopGraphics"); }
  void RegisterDocumentTemplates() override { Step("RegisterDocumentTemplates"); }
  bool CreateMainFrame(bool hidden) override {
    Step(hidden ? "CreateMainFrame hidden" : "CreateMainFrame");
    // With frameLoads false the step is still recorded, but HasMainWindow goes on answering false.
    frameCreated = frameLoads;
    return frameLoads;
  }
  bool HasMainWindow() override { return frameCreated; }
  // A fixed value, returned whether or not a frame was created.
  std::uint32_t MainWindowHandle() override { return 0x1234; }
  void ConnectLanguageChanged() override { Step("ConnectLanguageChanged"); }
  void StartServerPipe(const std::wstring&) override { Step("StartServerPipe"); }
  void StopServerPipe() override { Step("StopServerPipe"); }
  void LoadDocument(const std::wstring&) override { Step("LoadDocument"); }
  bool IsPdfFile(const std::wstring&) override { return Step("IsPdfFile"), pdfFile; }
  void ReSaveFile(const std::wstring&) override { Step("ReSaveFile"); }
  void RunCommand(int id) override {
    Step("RunCommand " + std::to_string(id));
    // Kept as a number too, so tests can compare ids without taking the step text apart.
    commands.push_back(id);
  }
  void RefreshCommand(int id) override { Step("RefreshCommand " + std::to_string(id)); }
  void RefreshAllCommands() override { Step("RefreshAllCommands"); }
  bool IsPdfHandler() override { return Step("IsPdfHandler"), pdfHandler; }
  void ShowAssociationDialog() override { Step("ShowAssociationDialog"); }
  int RestoreAndShowMainWindow() override { return Step("RestoreAndShowMainWindow"), 1; }
  void BringMainWindowToFront() override { Step("BringMainWindowToFront"); }
  void ShowGraphicsFailureMessage() override { Step("ShowGraphicsFailureMessage"); }
  void CloseWelcomeWindow() override { Step("CloseWelcomeWindow"); }
  void BringWelcomeWindowToTop() override { Step("BringWelcomeWindowToTop"); }
  void ShutdownOcr() override { Step("ShutdownOcr"); }
  void SaveOptimizedSaveSettings() override { Step("SaveOptimizedSaveSettings"); }

  // Matches the whole text: Has("CreateMainFrame") is false when only "CreateMainFrame hidden" was
  // recorded, and "RunCommand" needs its id.
  bool Has(const std::string& step) const {
    for (const std::string& s : steps) {
      if (s == step) return true;
    }
    return false;
  }

 private:
  void Step(std::string name) { steps.push_back(std::move(name)); }
};

}  // namespace KeloTest
