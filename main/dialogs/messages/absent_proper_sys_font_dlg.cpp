#include "main/dialogs/messages/absent_proper_sys_font_dlg.h"

#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate NoticeTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 312;
  layout.height = 100;
  layout.controls = {
      {AbsentProperSysFontDlg::kMessage, ControlKind::Static, L"", 7, 7, 298, 51},
      {AbsentProperSysFontDlg::kDoNotShowAgain, ControlKind::CheckBox, L"", 7, 64, 298, 9},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 130, 78, 50, 15},
  };
  return layout;
}

}  // namespace

AbsentProperSysFontDlg::AbsentProperSysFontDlg(Platform::Ui::Window* parent) : SkinDialog(NoticeTemplate(), parent) {}

int AbsentProperSysFontDlg::DoModal() { return show_ ? SkinDialog::DoModal() : kNotShown; }

void AbsentProperSysFontDlg::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogShortText(L"IDD_ABSENT_PROPER_SYS_FONT_DIALOG", L"Absent Appropriate System Font"));
  std::wstring message = DialogText(L"IDC_ABSENTSYSFONTDLG_MESSAGE_STATIC",
                                    L"There is no available information for this symbol. The font used in this "
                                    L"document is not installed on your system.\n"
                                    L"In order to edit the text in this document, you need to use a different font "
                                    L"or install the specific font on your computer system.");
  if (!detail_.empty()) message += L"\n" + detail_;
  SetItemText(kMessage, message);
  SetItemText(kDoNotShowAgain,
              DialogText(L"IDC_ABSENTSYSFONTDLG_SHOW_AGAIN_CHECK", L"Do not show this message next time"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  UpdateDialogFont();
}

bool AbsentProperSysFontDlg::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Ok) return SkinDialog::OnCommand(id);
  if (IsChecked(kDoNotShowAgain)) show_ = false;
  EndDialog(id);
  return true;
}

}  // namespace Dialogs
