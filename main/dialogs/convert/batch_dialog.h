#pragma once
// Converting many files into PDF files in one run. The dialog collects supported files (Office
// documents where an Office suite converts them, text files, images, comic books), their order,
// where each PDF goes (asked for each, a specific folder kept in the settings, or beside the
// source) and whether the results open afterwards; Start closes it. The batch then runs on the
// dialog's worker thread under the progress dialog, whose model and future the dialog is: each
// file is copied into a folder of its own in the temporary folder, converted there and the result
// copied to its target. The temporary folders go when the batch ends, also after a cancel.
//
// A plain controller: its view shows the state and hands it the clicks. Everything the batch asks
// of the user and of the program goes through BatchPrompts; during the batch they are called on
// the worker thread (the program's post them to the GUI thread and wait, which the progress
// dialog's loop serves, since it closes only once the batch is done).

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"
#include "main/dialogs/convert/convert_dialog.h"

namespace Dialogs {

struct BatchPrompts {
  // A message box captioned with the product's name: the id of the button pressed.
  std::function<int(const std::wstring& text, const std::vector<int>& buttons, unsigned iconKind)> ask;
  // The save dialog for a PDF file proposing `name`: the chosen path, empty when cancelled.
  std::function<std::filesystem::path(const std::wstring& name)> savePdf;
  // The open dialog for several files with the filter's kinds: the chosen files.
  std::function<std::vector<std::filesystem::path>(const std::map<unsigned, std::wstring>& kinds)> openFiles;
  // The folder picker (`title` may be empty): the chosen folder, empty when none was chosen.
  std::function<std::filesystem::path(const std::wstring& title)> browseFolder;
  // The remembered specific folder.
  std::function<std::wstring()> loadFolder;
  std::function<void(const std::wstring&)> saveFolder;
  // Whether Office application `app` (1 Word, 2 Excel, 3 PowerPoint) of `generation` (0: any)
  // is installed.
  std::function<bool(int app, int generation)> officeInstalled;
  // Whether another program holds the file.
  std::function<bool(const std::filesystem::path&)> inUse;
  // Converts a file into a PDF file at the target; false when it could not. Worker thread.
  std::function<bool(const std::filesystem::path& source, const std::filesystem::path& target)> convert;

  // The program's prompts over the main window, the settings and the installed products; the
  // conversion is the caller's to set.
  static BatchPrompts Program();
};

class BatchDialog : public ConvertDialog, public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  enum SaveTo { AskWhenCreating = 0, SpecificFolder = 1, SameFolder = 2 };

  // `temporaryFolder` holds the work copies (the program's temporary folder).
  BatchDialog(BatchPrompts prompts, std::filesystem::path temporaryFolder);
  ~BatchDialog() override;

  // --- The controls' state, for the view ---
  int saveTo = SameFolder;
  bool openAfterChecked = false;
  bool folderEnabled = false, browseEnabled = false, startEnabled = false;
  bool moveEnabled = false, removeEnabled = false;
  std::wstring folderText;
  const std::wstring& GetSpecificFolder() const { return specificFolder_; }

  // --- Handlers ---
  void UpdateControls();
  void AddFiles();
  // Every supported file of the folder and its sub-folders, in the order found; "The folder does
  // not contain supported files" when there is none. False when the folder added nothing.
  bool AddFolder(const std::filesystem::path& folder);
  // The folder picker, then AddFolder.
  void ChooseFolder();
  void RemoveSelected() override;
  void RemoveAll() override;
  void OnSaveToChanged(int choice);
  void BrowseFolder();
  // Takes the rows as the files to convert; true: the dialog closes with OK.
  bool Start();

  bool IsSupportedFile(const std::filesystem::path& path) const override;
  // The open dialog's kinds: all supported, the Office kinds that convert, text, images, comics.
  std::map<unsigned, std::wstring> BuildFileFilter() const;

  // --- The batch ---
  // Starts the worker (once): false when it runs already.
  bool StartConversionThread();
  // The batch on the calling thread: every file in order until cancelled.
  void RunBatch();
  void Join();
  const std::vector<std::filesystem::path>& GetInputFiles() const { return inputFiles_; }
  const std::vector<std::filesystem::path>& GetProducedFiles() const { return producedFiles_; }
  bool GetOpenAfter() const { return openAfter_; }
  // Hands every produced file, in order, to `open` when the results are to be opened.
  void OpenConvertedFiles(const std::function<void(const std::filesystem::path&)>& open) const;

  // The target of one file, asking as the choice needs; empty to skip the file.
  std::filesystem::path GetTargetPath(const std::filesystem::path& source);
  bool ConvertOneFile(const std::filesystem::path& source, const std::filesystem::path& target);

  int GetProgress() const override { return progress_.load(); }
  bool HasText() const override { return true; }
  std::wstring GetText() const override;
  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return true; }
  bool Cancel() override;
  bool IsCancelled() const override { return cancelled_.load(); }

 private:
  bool Ask(const std::wstring& text, unsigned iconKind, bool yesNo);
  void RemoveTemporaryFolders();
  void SetProgressText(std::wstring text);

  BatchPrompts prompts_;
  const std::filesystem::path temporary_;
  std::wstring specificFolder_;
  std::vector<std::filesystem::path> inputFiles_, producedFiles_, temporaryFolders_;
  bool openAfter_ = false;
  mutable std::mutex textLock_;
  std::wstring text_;
  std::atomic<int> progress_{0};
  std::atomic<bool> cancelled_{false}, done_{false};
  std::jthread worker_;
};

}  // namespace Dialogs
