#pragma once
// The combine dialog: the rows to combine in a report with their page ranges, the add and arrange
// buttons, the attachments option, and Combine, Stop and Cancel over the controller's workers.
// It ends only when idle or when a worker has ended it; a completed combine leaves its result
// for the caller to open. GUI thread.

#include <filesystem>
#include <memory>
#include <vector>

#include "main/convert/combine/combine_files_controller.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Controls {
class ReportControl;
}

namespace Converter::Combine {

class CombineFilesDialog : public Dialogs::SkinDialog {
 public:
  static constexpr int ChooseLabelId = 6251, ArrangeLabelId = 6252, AddFilesId = 6253, AddFolderId = 6254;
  static constexpr int AddOpenedFilesId = 1001, MoveUpId = 6255, MoveDownId = 6256, RemoveId = 6257;
  static constexpr int RemoveAllId = 6258, ListId = 6259, AttachmentsId = 1033, ProgressId = 1009;
  static constexpr int CombineId = 6263, StopId = 1010, CancelId = 6264;
  static constexpr int NameColumn = 0, RangeColumn = 1, SizeColumn = 2;

  // `ports.post`, `changed`, `end` and `progress` are the dialog's own; the others are the caller's.
  CombineFilesDialog(CombineFilesController::Ports ports, Platform::Ui::Window* parent = nullptr);
  ~CombineFilesDialog() override;

  CombineFilesController& Controller() { return *controller_; }
  Controls::ReportControl& List() { return *list_; }
  // The rows shown again from the controller's list.
  void ShowRows();
  void UpdateControls();
  // A range typed into a row's cell: kept, or "Invalid page range" and the full range back.
  void CommitRange(int row, const std::wstring& text);
  void AddPaths(const std::vector<std::filesystem::path>& paths);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnClose() override;

 private:
  void OnAddFiles();
  void OnAddFolder();
  void ShowMessage(const std::wstring& key, const wchar_t* english, unsigned icon);

  std::unique_ptr<Controls::ReportControl> list_;
  std::unique_ptr<CombineFilesController> controller_;
};

}  // namespace Converter::Combine
