#pragma once
// What documents ask of the user: messages, the save-changes question, passwords, the open and
// Save As dialogs, and the progress dialog of a save. The program shows real dialogs; tests answer
// from scripts. GUI thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

namespace Core {
class SaveContext;
}
namespace ObserverGUI {
class Future;
class ProgressModel;
}  // namespace ObserverGUI

namespace Documents {

class DocumentUi {
 public:
  static constexpr int kYes = 6, kNo = 7, kCancel = 2;
  static constexpr unsigned kIconError = 1, kIconWarning = 2, kIconInformation = 3, kIconQuestion = 4;

  struct SaveChoice {
    std::filesystem::path path;
    int format = 1;
  };

  virtual ~DocumentUi() = default;
  // A message with an OK button, titled with the product name.
  virtual void ShowMessage(const std::wstring& text, unsigned iconKind) = 0;
  // Yes, No or Cancel (kYes, kNo, kCancel).
  virtual int AskYesNoCancel(const std::wstring& text) = 0;
  // OK or Cancel, with the warning icon; true for OK. By default Yes of AskYesNoCancel.
  virtual bool AskOkCancel(const std::wstring& text) { return AskYesNoCancel(text) == kYes; }
  // The typed password, or nothing on Cancel.
  virtual std::optional<std::wstring> AskPassword(const std::wstring& prompt) = 0;
  // The open-file dialog; nothing on Cancel.
  virtual std::optional<std::filesystem::path> AskOpenPath() = 0;
  // The Save As dialog over the offered formats (code to description), opening in `folder` (the
  // document's own; empty: the dialog's choice) with `initialName` in its name box; `filterIndex`
  // is 1-based, 0 for the first. Nothing on Cancel.
  virtual std::optional<SaveChoice> AskSavePath(const std::map<int, std::wstring>& formats,
                                                const std::filesystem::path& folder, const std::wstring& initialName,
                                                int filterIndex) = 0;
  // Runs `job` on a worker thread under a modal progress dialog over `context`, and returns once
  // the job has ended and its thread is joined.
  virtual void RunWithProgress(Core::SaveContext& context, const std::wstring& caption,
                               const std::function<void()>& job) = 0;
  // The same for any job: its progress model (may be null) and future. By default the job runs on
  // a thread of its own without a dialog.
  virtual void RunJobWithProgress(ObserverGUI::ProgressModel* model, ObserverGUI::Future& future,
                                  const std::wstring& caption, const std::function<void()>& job) {
    (void)model;
    (void)future;
    (void)caption;
    std::thread worker(job);
    worker.join();
  }
  // Hands a file to the desktop's default application.
  virtual void ShellOpen(const std::filesystem::path& path) = 0;

  // Form actions. A message with an OK button under its own caption (by default the product's).
  virtual void ShowCaptionedMessage(const std::wstring& caption, const std::wstring& text, unsigned iconKind) {
    (void)caption;
    ShowMessage(text, iconKind);
  }
  // The open dialog for a form-data file, opening in `folder` with `name` proposed; nothing on
  // Cancel. By default the document open dialog.
  virtual std::optional<std::filesystem::path> AskOpenFormData(const std::filesystem::path& folder,
                                                               const std::wstring& name) {
    (void)folder;
    (void)name;
    return AskOpenPath();
  }
};

}  // namespace Documents
