#pragma once
// The file list of batch recognition: PDF files picked or found under a folder, arranged in the
// order they are recognised, with the output settings; Start hands them over in a
// BatchFileSelection and ends with OK. The listed files are neither opened nor changed. Adding a
// folder searches it on the scanner's threads under a progress window with Stop; the rows are
// added on the GUI thread once the window has closed. GUI thread.

#include <atomic>
#include <boost/signals2/connection.hpp>
#include <memory>
#include <string>
#include <vector>

#include "common/file_system/scanner.h"
#include "common/observer/future.h"
#include "main/dialogs/convert/batch_file_selection.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "platform/ui/report_host.h"

namespace Controls {
class ReportControl;
}

namespace Dialogs {

class GeneralFileSelectionDialog : public SkinDialog {
 public:
  static constexpr int ChooseFilesLabelId = 6251, ArrangeLabelId = 6252, AddFilesId = 6253, AddFolderId = 6254;
  static constexpr int MoveUpId = 6255, MoveDownId = 6256, RemoveId = 6257, RemoveAllId = 6258, ListId = 6259;
  static constexpr int OutputGroupId = 6214, SaveToLabelId = 6215, SaveToId = 6213, BrowseId = 6209;
  static constexpr int OpenAfterId = 6212, UnusedEditId = 6221, StartId = 6263, CancelId = 6264;
  // The private clipboard type of dragged rows: their full paths, one a line.
  static constexpr const char* kRowsFormat = "application/x-kelo-pdf-5-CombineDialog";

  // The scanner's state reports as the future that the progress window watches: done (and
  // cancelled alike) once the search has finished, normally or after Stop.
  class ObserverGUIFuture : public ObserverGUI::Future {
   public:
    explicit ObserverGUIFuture(std::shared_ptr<Common::FileSystem::Scanner> scanner);
    bool IsDone() const override { return state_.load() == Common::FileSystem::Scanner::State::Finished; }
    bool IsCancellable() const override { return true; }
    bool Cancel() override;
    bool IsCancelled() const override { return IsDone(); }
    // From the scanner's thread, or the GUI thread's on Stop.
    void OnScannerState(Common::FileSystem::Scanner::State::Enumeration state);

   private:
    std::atomic<int> state_{Common::FileSystem::Scanner::State::Stopped};
    // Not owned: the scanner's own thread may drop the last reference to this future (its state
    // listener holds one), and a scanner must never be destroyed on its own thread.
    std::weak_ptr<Common::FileSystem::Scanner> scanner_;
  };

  explicit GeneralFileSelectionDialog(Platform::Ui::Window* parent = nullptr);
  ~GeneralFileSelectionDialog() override;

  // Read after a run that ended with OK.
  const BatchFileSelection& GetSelection() const { return selection_; }
  const Controls::ReportControl& List() const { return *list_; }
  Controls::ReportControl& List() { return *list_; }

  // A row: the file's name (its full path as tooltip) and its size, read now.
  static std::vector<Platform::Ui::ReportItem> MakeRecord(const std::wstring& path);
  void AddPath(const std::wstring& path);
  void UpdateButtons();
  // The full paths of the rows, top first.
  std::vector<std::wstring> Paths() const;

  // Dragging rows: the paths of `rows` (indexes from the top) go to the clipboard in the rows'
  // own type; a drop inserts the paths found there before index `at` (the end when out of range).
  void CopyRows(const std::vector<int>& rows) const;
  void PasteRows(int at);

  void OnAddFiles();
  void OnAddFolder();
  void OnBrowseFolder();
  void OnSaveToChanged();
  void OnStart();

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void InitButtons();
  void InitList();
  void InitTexts();
  // The folder picker titled "Please, choose the folder...", at the current folder; empty when
  // cancelled.
  std::wstring ChooseFolder();

  BatchFileSelection selection_;
  std::unique_ptr<Controls::ReportControl> list_;
  std::shared_ptr<Common::FileSystem::Scanner> scanner_;
};

}  // namespace Dialogs
