#include "main/dialogs/actions/java_script_action_dialog.h"

#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate ScriptTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 312;
  layout.height = 118;
  layout.controls = {
      {JavaScriptActionDialog::kScript, ControlKind::ScriptEdit, L"", 7, 7, 237, 104},
      {Platform::Ui::DialogResult::Ok, ControlKind::PushButton, L"OK", 254, 7, 50, 15},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 254, 25, 50, 15},
  };
  return layout;
}

}  // namespace

JavaScriptActionDialog::JavaScriptActionDialog(std::wstring script, Platform::Ui::Window* parent)
    : SkinDialog(ScriptTemplate(), parent), script_(std::move(script)) {}

void JavaScriptActionDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetResizable();
  SetMinimumClientSize(kMinimumWidth, kMinimumHeight);
  SetCaption(DialogShortText(L"IDD_JAVASCRIPT_ACTION_DIALOG", L"JavaScript"));
  SetItemText(kScript, script_);
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  UpdateDialogFont();
  initialized_ = true;
}

bool JavaScriptActionDialog::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Ok) return SkinDialog::OnCommand(id);
  script_ = ItemText(kScript);
  EndDialog(id);
  return true;
}

void JavaScriptActionDialog::OnSize(int width, int height) {
  SkinDialog::OnSize(width, height);
  if (!initialized_ || width < kMinimumWidth || height < kMinimumHeight) return;
  const Math::RECT editor = ItemRect(kScript);
  MoveItem(kScript, {editor.left, editor.top, editor.left + width - 109, editor.top + height - 23});
  for (const auto& [id, y] :
       {std::pair{Platform::Ui::DialogResult::Ok, 11}, {Platform::Ui::DialogResult::Cancel, 39}}) {
    const Math::RECT button = ItemRect(id);
    const int x = width - 85;
    MoveItem(id, {x, y, x + button.right - button.left, y + button.bottom - button.top});
  }
}

}  // namespace Dialogs
