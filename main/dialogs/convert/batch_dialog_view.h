#pragma once
// The window of the batch conversion over its controller: the file list (a report of names and
// sizes), its buttons, the target choice with the folder and the open-afterwards box. It shows
// the controller's state and hands it the clicks; Start closes it with OK. GUI thread.

#include <memory>

#include "main/dialogs/convert/batch_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Controls {
class ReportControl;
}

namespace Dialogs {

class BatchDialogView : public SkinDialog {
 public:
  static constexpr int FirstLabelId = 6251, SecondLabelId = 6252, AddFilesId = 6253, AddFolderId = 6254;
  static constexpr int MoveUpId = 6255, MoveDownId = 6256, RemoveSelectedId = 6257, RemoveAllId = 6258;
  static constexpr int ListId = 6259, StartId = 6208, CancelId = 6216;
  static constexpr int BrowseId = 6209, OpenAfterId = 6212, SaveToId = 6213, OutputGroupId = 6214;
  static constexpr int SaveToLabelId = 6215, FolderId = 6221;

  explicit BatchDialogView(BatchDialog& controller, Platform::Ui::Window* parent = nullptr);
  ~BatchDialogView() override;

  const Controls::ReportControl& List() const { return *list_; }
  Controls::ReportControl& List() { return *list_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void Read();
  void Show();

  BatchDialog& controller_;
  std::unique_ptr<Controls::ReportControl> list_;
};

}  // namespace Dialogs
