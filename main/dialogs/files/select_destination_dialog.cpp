#include "main/dialogs/files/select_destination_dialog.h"

#include "common/localization/localization_manager.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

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

bool SelectDestinationDialog::pickingActive_ = false;
SelectDestinationDialog* SelectDestinationDialog::built_ = nullptr;

SelectDestinationDialog& SelectDestinationDialog::Instance() {
  // Never destroyed: its window must not outlive the toolkit at exit.
  static SelectDestinationDialog* const picker = new SelectDestinationDialog();
  built_ = picker;
  return *picker;
}

SelectDestinationDialog::SelectDestinationDialog() : SkinDialog(PickTemplate(), nullptr) { ConnectLanguage(); }

SelectDestinationDialog::~SelectDestinationDialog() = default;

void SelectDestinationDialog::ConnectLanguage() {
  // The localiser takes no listener before it is initialised: tried again at each pick.
  if (languageChanged_.connected()) return;
  languageChanged_ = Common::LocalizationManager::Instance().ConnectLanguageChanged([this] {
    if (initialized_) RefreshTexts();
  });
}

void SelectDestinationDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  initialized_ = true;
  RefreshTexts();
}

void SelectDestinationDialog::RefreshTexts() {
  SetCaption(DialogShortText(L"IDD_LINK_SELECT_DEST_DIALOG", L"Go to a Page Position"));
  SetItemText(kHelpText, DialogText(L"IDC_LINK_CREATE_SETDEST_HELPTEXT",
                                    L"Use wheel button, scroll boxes, and zoom controls to select the target "
                                    L"position. Afterwards, click the mouse button to create a link destination."));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  UpdateDialogFont();
}

void SelectDestinationDialog::Show(std::shared_ptr<Core::PDFActionTree> tree, PickView view,
                                   std::function<void(bool)> ended) {
  // A pick still under way is given up first: its host must come back.
  if (pickingActive_) OnCancel();
  ConnectLanguage();
  if (!initialized_) OnInitDialog();
  tree_ = std::move(tree);
  view_ = std::move(view);
  ended_ = std::move(ended);
  cancelled_ = false;
  SkinDialog::Show();
}

void SelectDestinationDialog::BeginPicking() {
  if (!view_.id || !tree_) return;
  pickingActive_ = true;
  if (view_.beginTool) view_.beginTool();
}

void SelectDestinationDialog::Finish(bool added) {
  const bool wasPicking = pickingActive_;
  // Off first: the view's change of tool must not give the pick up again.
  pickingActive_ = false;
  if (wasPicking && view_.resetTool) view_.resetTool();
  std::function<void(bool)> ended = std::move(ended_);
  ended_ = nullptr;
  Hide();
  if (ended) ended(added);
}

void SelectDestinationDialog::OnCancel() {
  cancelled_ = true;
  Finish(false);
}

void SelectDestinationDialog::Abandon() {
  pickingActive_ = false;
  view_ = {};
  ended_ = nullptr;
  tree_.reset();
  cancelled_ = true;
  Hide();
}

void SelectDestinationDialog::AbandonView(const void* id) {
  if (built_ && id && built_->view_.id == id) built_->Abandon();
}

bool SelectDestinationDialog::IsPickingActive() { return pickingActive_; }

bool SelectDestinationDialog::CancelActivePick() {
  if (!pickingActive_) return false;
  Instance().OnCancel();
  return true;
}

bool SelectDestinationDialog::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Cancel) return SkinDialog::OnCommand(id);
  OnCancel();
  return true;
}

void SelectDestinationDialog::OnClose() { OnCancel(); }

}  // namespace Dialogs
