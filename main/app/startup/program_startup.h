#pragma once
// The program's start-up services: localisation, the PDF core, the script engine, optimised-save
// settings, the HTML dialogs, the imaging library, the main frame with its commands, documents,
// recognition and scanning, the file association, the recent files and file locks; the instance
// mutex, the hand-over of a second start's files to the running instance over its instance
// record, and the closing of earlier instances; the previewers' pipe server; the automatic update
// check; closing and raising the getting-started window. The application identity, the skin,
// document templates, bringing the main window to the front, shutting
// recognition down and the print setup do nothing here. Files open through the file-open manager
// into document windows of the main frame. Also the ports the commands reach the application and
// the file-open manager through. GUI thread only.

#include <boost/signals2/connection.hpp>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "common/files/file_locker.h"
#include "main/app/startup/recent_file_list.h"
#include "main/app/startup/splash.h"
#include "main/app/startup/startup_services.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/file_open_port.h"
#include "main/command/localization_port.h"
#include "main/command/permissions/permission_notice_presenter.h"
#include "main/commands/program/update_checker.h"
#include "main/frame/windows/frame_services.h"

namespace Documents {
class DocumentController;
}
namespace Frame {
class DocumentFrameFactory;
}
namespace Documents {
class DocumentRegistry;
}
namespace Documents {
class FileOpenManager;
}
namespace Frame {
class InstanceRecord;
}

namespace Platform {
class NamedMutex;
}
namespace Frame {
class MainFrame;
}
namespace Documents {
class ProgramDocumentUi;
}
namespace Documents {
class ProgramScriptAppHost;
}
namespace Commands {
class CombinePort;
class ComparePort;
class ProgramCombinePort;
class ProgramComparePort;
}  // namespace Commands
namespace Scanner {
class ProgramScanHost;
}

namespace App {

class ServerPipe;
class FrameEmbeddingPort;

class MessagePort;

class ProgramStartup : public StartupServices,
                       public Frame::FrameServices,
                       public Command::ApplicationPort,
                       public Command::FileOpenPort,
                       public Command::LocalizationPort,
                       public Command::PermissionNoticePresenter {
 public:
  // `messages` must outlive the services.
  explicit ProgramStartup(MessagePort& messages);
  ~ProgramStartup() override;

  Frame::MainFrame* Frame() const { return frame_.get(); }
  const Splash& StartupSplash() const { return splash_; }
  RecentFileList& RecentFiles() { return recentFiles_; }

  // StartupServices
  bool StartLocalization() override;
  void ShowLocalizationFailure() override;
  // Every running instance is asked to close; one that has not ended after the wait (10 s, or
  // KELO_PDF_CLOSE_WAIT_MS milliseconds) is ended, when it runs this program.
  void ClosePreviousInstances() override;
  void SetApplicationIdentity() override {}
  // Takes the instance mutex "Kelo PDF 5"; true when another instance holds it.
  bool IsAnotherInstanceRunning() override;
  // The files of the command line go to the instance named by "Handler", which comes to the front.
  void HandOverToRunningInstance(const CommandLineInfoEx& commandLine) override;
  void LockFile(const std::wstring& path) override;
  void UnlockFiles() override;
  void LoadRecentFileList(int entries) override;
  void ApplySkin(const std::wstring&) override {}
  void InitializePdfCore() override;
  // The script engine, for the rest of the program's run; released after the last document.
  void InitializeJavaScript() override;
  void LoadOptimizedSaveSettings() override;
  // The dialog module over the program's page archive; the dialogs follow the interface language.
  void InitializeHtmlDialogs() override;
  void ApplySavedLanguage() override;
  bool RunAutomaticUpdateCheck() override { return UpdateChecker::RunAutomaticCheck(); }
  void ShowSplash() override { splash_.Show(); }
  void HideSplash() override { splash_.Close(); }
  Graphics::RuntimeParameters StartGraphics(const Graphics::RuntimeParameters& requested) override;
  void StopGraphics() override;
  void RegisterDocumentTemplates() override {}
  bool CreateMainFrame(bool hiddenMode) override;
  bool HasMainWindow() override { return frame_ != nullptr; }
  std::uint32_t MainWindowHandle() override;
  void ConnectLanguageChanged() override;
  // The previewer's pipe under `pipeName`; without it the program closes.
  void StartServerPipe(const std::wstring& pipeName) override;
  void StopServerPipe() override;
  void LoadDocument(const std::wstring& path) override;
  bool IsPdfFile(const std::wstring& path) override;
  void ReSaveFile(const std::wstring& path) override;
  void RunCommand(int id) override;
  void RefreshCommand(int id) override;
  void RefreshAllCommands() override;
  bool IsPdfHandler() override;
  // The make-default prompt over the main window; its answer is the user's to keep.
  void ShowAssociationDialog() override;
  int RestoreAndShowMainWindow() override;
  void BringMainWindowToFront() override {}
  void ShowGraphicsFailureMessage() override;
  void CloseWelcomeWindow() override;
  void BringWelcomeWindowToTop() override;
  void ShutdownOcr() override {}
  void SaveOptimizedSaveSettings() override;

  // FrameServices
  void RegisterInstance(Platform::Ui::WindowId mainWindow) override;
  void RemoveInstance() override;
  void LoadDocument(const std::filesystem::path& path) override;
  bool LoadSentDocument(const std::filesystem::path& path) override;
  void CloseAllDocuments() override;
  void RunAfterOpen(const std::shared_ptr<Documents::DocumentController>&) override { PostOpenUpdates(); }
  Platform::Ui::WindowId FirstDocumentView() override;
  Platform::Ui::WindowId DocumentWindowByNumber(std::int32_t number) override;
  bool QueryCloseDocuments() override;
  void SaveDocumentStates() override;
  Panes::ThumbnailPane::Document ActivePaneDocument() override;
  Platform::Ui::Window* ActivePropertiesWindow() override;
  std::vector<std::wstring> RecentFileEntries() override { return recentFiles_.Entries(); }
  Scanner::ScanHost* ScanHost() override;

  // The file-open road; null before the main frame exists.
  Documents::FileOpenManager* FileOpen() const { return fileOpen_.get(); }
  Documents::DocumentRegistry* Documents() const { return documents_.get(); }

  // ApplicationPort
  Command::FramePort* GetMainFrame() override;
  bool IsHiddenMode() const override;
  void CreateNewDocument() override;
  void CreateFromTemplate() override;
  // The printer print jobs start on: the user's default printer.
  void PrintSetup() override;
  Command::PageSetupPreferences GetDefaultPageSize() const override;
  void SetDefaultPageSize(const Command::PageSetupPreferences& settings) override;
  // The office suite's Writer, Calc and Impress convert the office programs' files.
  bool IsWordAvailable() const override;
  bool IsExcelAvailable() const override;
  bool IsPowerPointAvailable() const override;
  bool ClipboardHasPastableData() const override;

  // FileOpenPort
  bool OpenWithDialog(const Command::FileFilterMap& filters) override;
  std::optional<std::wstring> AskWebAddress() override;
  bool OpenFileFromWeb(const std::wstring& address) override;
  void OpenDroppedAddress(const std::wstring& address) override { OpenFileFromWeb(address); }
  bool OpenPath(const std::filesystem::path& path) override;
  bool OpenAsTemporary(const std::filesystem::path& path, const std::wstring& title) override;
  bool OpenAs(const std::filesystem::path& path, const std::wstring& title) override;
  std::wstring NextDocumentName(const std::wstring& base, bool commit) override;

  // LocalizationPort: the commands' texts from the loaded text table.
  std::wstring GetString(std::string_view key) override;
  std::wstring LoadStringById(int id) override;

  // PermissionNoticePresenter: the notice of a refused operation over the main window.
  void RunModal(Command::PermissionDialog& notice) override;

 private:
  void RefuseDocuments(const std::wstring& detail);
  // After a document opened: every command refreshed; with the edit tab shown, the new view takes
  // the edit tool the tab stands for.
  void PostOpenUpdates();
  // A file of the user's that opened joins the recent files, the application menu and the
  // desktop's recently used files at once.
  void NoteOpened(const std::shared_ptr<Documents::DocumentController>& controller);
  // A document left the registry: a file of the user's goes back to the recent documents.
  void OnDocumentClosed(const std::shared_ptr<Documents::DocumentController>& controller);
  void StartDocuments();

  MessagePort& messages_;
  // The idle handler that shows the make-default prompt once no other box is open; 0: none.
  int associationWait_ = 0;
  std::unique_ptr<Frame::MainFrame> frame_;
  std::unique_ptr<Documents::ProgramDocumentUi> documentUi_;
  std::unique_ptr<Frame::DocumentFrameFactory> documentWindows_;
  // Declared after the frame: the documents' windows go first.
  std::unique_ptr<Documents::DocumentRegistry> documents_;
  std::unique_ptr<Documents::FileOpenManager> fileOpen_;
  // The compare command's documents and dialog; installed while the file-open manager lives.
  std::unique_ptr<Commands::ProgramComparePort> comparePort_;
  Commands::ComparePort* previousComparePort_ = nullptr;
  // The combine command's documents and questions; installed while the registry lives.
  std::unique_ptr<Commands::ProgramCombinePort> combinePort_;
  Commands::CombinePort* previousCombinePort_ = nullptr;
  std::unique_ptr<Documents::ProgramScriptAppHost> scriptAppHost_;
  // The scan jobs' host over the file-open road; goes after the frame whose manager uses it.
  std::unique_ptr<Scanner::ProgramScanHost> scanHost_;
  std::unique_ptr<Common::FileLocker> fileLocker_;
  std::unique_ptr<Platform::NamedMutex> instanceMutex_;
  std::unique_ptr<Frame::InstanceRecord> instanceRecord_;
  std::unique_ptr<FrameEmbeddingPort> embeddingPort_;
  std::unique_ptr<ServerPipe> serverPipe_;
  // The folders of downloaded documents, removed when their document closes.
  std::map<const Documents::DocumentController*, std::filesystem::path> downloadFolders_;
  // Private files opened as new documents, removed when their documents close.
  std::map<const Documents::DocumentController*, std::filesystem::path> temporaryFiles_;
  // Documents made since the start; the number a document is asked for by.
  std::int32_t documentsCreated_ = 0;
  RecentFileList recentFiles_{0};
  bool pdfCoreStarted_ = false;
  bool optimizedSaveSettingsLoaded_ = false;
  bool hiddenMode_ = false;
  Command::WorkspacePorts previousPorts_;
  bool portsInstalled_ = false;
  boost::signals2::scoped_connection languageListener_;
  boost::signals2::scoped_connection htmlDialogsLanguage_;
  // The product pictures from the program's own images; the program's icon is its logo.
  Splash splash_;
  // Reads the installed fonts for the interface faces while the frame is built (CreateMainFrame);
  // last, so that it is joined before the rest goes.
  std::jthread interfaceFonts_;
};

}  // namespace App
