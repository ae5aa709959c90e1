#pragma once
// "Make Default": asks whether this program should open PDF files, or, when it does already,
// whether to give that back to the handler it replaced. Yes changes only the user's own choice,
// remembering the previous handler, and asks the helper to turn the previewers on (off when
// giving back). The box "Don't show this message again" is stored at once, as the negation of
// ShowAssociationDialog. GUI thread only.

#include <functional>

#include "common/aidwarden/previewer_switcher_context.h"
#include "common/file_association.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class AssociationDialog : public SkinDialog {
 public:
  static constexpr int kMessage = 3301, kDontShow = 3302;
  static constexpr int kYes = Platform::Ui::DialogResult::Yes, kNo = Platform::Ui::DialogResult::No;

  using PreviewerSwitch = std::function<void(const Common::Aidwarden::PreviewerSwitcherContext&)>;

  // The program's association record, as the start-up asks it.
  static Common::FileAssociation Association();

  // `switchPreviewers` takes the request for the helper service; its answer is not asked.
  explicit AssociationDialog(PreviewerSwitch switchPreviewers, Platform::Ui::Window* parent = nullptr);

  // Ok after Yes, Cancel otherwise.
  int DoModal() override;

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void StoreBox();
  void OnYes();

  PreviewerSwitch switchPreviewers_;
};

}  // namespace Dialogs
