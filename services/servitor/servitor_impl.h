#pragma once
// The engine's jobs: each PsToPdf call becomes a job thread that decides where the PDF goes
// (asking the user when the job says so), converts the PostScript, lets the workspace program
// re-save the result, hands it to the mail program and opens it when asked, tells the user
// through notifications, and at last sets the job's success or failure event. The PostScript file
// is deleted on every way out but one: a job the ending engine could not finish keeps it.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/conversion/conversion_context.h"
#include "services/servitor/ghost_script_wrapper.h"
#include "services/servitor/servitor_module.h"
#include "services/servitor/system_tray_icon.h"

namespace Servitor {

class ServitorImpl {
 public:
  // `programFolder` holds the workspace program "kelo-pdf-5"; `trayIcon` shows the messages.
  ServitorImpl(std::filesystem::path programFolder, std::unique_ptr<SystemTrayIcon> trayIcon);
  // Waits for every job and the last mail hand-over.
  virtual ~ServitorImpl();
  ServitorImpl(const ServitorImpl&) = delete;
  ServitorImpl& operator=(const ServitorImpl&) = delete;

  // Runs ProcessJob on a thread of its own; throws std::system_error when none can be made. The
  // job's PostScript file is held from now on, so that no one hands it over again while it runs.
  void StartJob(const Common::Conversion::ConversionContext& context, const std::wstring& psFile,
                ServitorModule* module);
  // Waits until every job started so far has ended.
  void JoinJobs();
  // The engine is ending before its jobs did: the dialogs open now close, and a job that has not
  // started converting ends keeping its PostScript file, for the next start to convert. Any thread.
  void RequestStop();
  bool Stopping() const { return stopping_; }

  void ProcessJob(Common::Conversion::ConversionContext context, std::wstring psFile, ServitorModule* module);

  // The output path of the job, empty when the user cancelled the save dialog.
  std::wstring GetOutputPath(Common::Conversion::ConversionContext& context);
  // The save dialog: true with `name` set to the chosen path, false with `name` empty on cancel.
  // A chosen file that exists is replaced only when the user says so.
  bool AskOutputFile(std::wstring& name);
  // Whether the user answers yes to replacing `path`.
  static bool AskReplace(const std::filesystem::path& path);
  // The chosen path of the save dialog with its ".pdf" (report.txt becomes report.txt.pdf).
  static std::filesystem::path ChosenPdf(const std::filesystem::path& chosen);
  // A name that is no absolute path becomes a ".pdf" file in the default folder (created when
  // missing, open to the user alone); raises std::filesystem::filesystem_error when the folder
  // cannot be had.
  void MakeDefaultOutputPath(std::wstring& name);

  static std::filesystem::path GetDefaultOutputFolder();
  // `path`, or the first of "name (2).pdf", "name (3).pdf", ... beside it that is not there.
  static std::wstring FreeName(const std::wstring& path);
  // Makes the default output folder when it is missing, 0700: printed documents are the user's
  // alone. Raises std::filesystem::filesystem_error when it cannot be made.
  static void MakeDefaultOutputFolder(const std::filesystem::path& folder);
  // The made PDF is readable by its user alone.
  static void KeepPrivate(const std::wstring& path);
  // Removes the characters no file name may hold from a name that is not an absolute path.
  static void CleanOutputName(std::wstring& name);

  void NotifyStarted(const std::wstring& path);
  void NotifyFinished(const std::wstring& path);
  void NotifyFailed(const std::wstring& path);
  void NotifyCanceled(const std::wstring& path);
  void NotifyLocked(const std::wstring& path);

  static void SignalSuccess(const std::wstring& conversionId);
  static void SignalFailure(const std::wstring& conversionId);
  static void DeletePsFile(const std::wstring& path);

  // Hands the PDF to the mail program on a thread of its own, after the previous hand-over ended.
  void StartMail(ServitorModule* module, const std::wstring& path);
  static void SendMailThread(ServitorModule* module, std::wstring path);

  void ResaveInWorkspace(const std::wstring& path) const;
  void OpenResult(const std::wstring& path) const;

  GhostScriptWrapper& Converter() { return converter_; }
  SystemTrayIcon& TrayIcon() { return *trayIcon_; }

 private:
  std::filesystem::path WorkspaceProgram() const { return programFolder_ / "kelo-pdf-5"; }

  const std::filesystem::path programFolder_;
  GhostScriptWrapper converter_;
  std::unique_ptr<SystemTrayIcon> trayIcon_;
  // One converter run at a time.
  std::mutex conversion_;
  std::mutex mailLock_;
  std::shared_ptr<std::thread> mailThread_;
  std::mutex jobsLock_;
  std::vector<std::thread> jobs_;
  std::atomic<bool> stopping_ = false;
};

}  // namespace Servitor
