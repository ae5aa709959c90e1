#include "main/dialogs/select_destination_dialog.h"

#include "main/dialogs/dialog_text.h"

namespace {

Platform::Ui::DialogTemplate PickTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 200;
  layout.height = 75;
  layout.controls = {
      {SelectDestinationDialog::kHelpText, ControlKind::Static, L"", 7, 7, 186, 41},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 74, 54, 50, 14},
  };
  return layout;
}

}  // namespace

SelectDestinationDialog* SelectDestinationDialog::active_ = nullptr;

SelectDestinationDialog::SelectDestinationDialog(std::function<void()> cancelled, Platform::Ui::Window* parent)
    : SkinDialog(PickTemplate(), parent), cancelled_(std::move(cancelled)) {}

void SelectDestinationDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  initialized_ = true;
  SetCaption(DialogShortText(L"IDD_LINK_SELECT_DEST_DIALOG", L"Go to a Page Position"));
  SetItemText(kHelpText, DialogText(L"IDC_LINK_CREATE_SETDEST_HELPTEXT",
                                    L"Use wheel button, scroll boxes, and zoom controls to select the target "
                                    L"position. Afterwards, click the mouse button to create a link destination."));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  UpdateDialogFont();
}

SelectDestinationDialog::~SelectDestinationDialog() {
  if (active_ == this) active_ = nullptr;
}

void SelectDestinationDialog::Begin() {
  if (!initialized_) OnInitDialog();
  active_ = this;
  Show();
}

void SelectDestinationDialog::Finish() {
  if (active_ == this) active_ = nullptr;
  Hide();
}

bool SelectDestinationDialog::CancelActivePick() {
  if (!active_) return false;
  active_->OnClose();
  return true;
}

bool SelectDestinationDialog::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Cancel) return SkinDialog::OnCommand(id);
  OnClose();
  return true;
}

void SelectDestinationDialog::OnClose() {
  Finish();
  if (cancelled_) cancelled_();
}
