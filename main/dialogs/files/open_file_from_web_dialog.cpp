#include "main/dialogs/files/open_file_from_web_dialog.h"

#include <cwctype>

#include "main/dialogs/files/open_file_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate WebTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 307;
  layout.height = 46;
  layout.controls = {{OpenFileFromWebDialog::kHint, ControlKind::Static, L"", 7, 7, 293, 12},
                     {OpenFileFromWebDialog::kAddress, ControlKind::Edit, L"", 7, 26, 236, 14},
                     {OpenFileFromWebDialog::kOpen, ControlKind::DefaultPushButton, L"Open", 250, 26, 50, 14}};
  return layout;
}

}  // namespace

OpenFileFromWebDialog::OpenFileFromWebDialog(Platform::Ui::Window* parent) : SkinDialog(WebTemplate(), parent) {}

std::wstring OpenFileFromWebDialog::Trim(std::wstring text) {
  while (!text.empty() && std::iswspace(static_cast<wint_t>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && std::iswspace(static_cast<wint_t>(text[start]))) ++start;
  return text.substr(start);
}

void OpenFileFromWebDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  // The command's text is its tip, a line break and its name: the name is the caption.
  std::wstring caption = DialogTextById(CommandId::kOpenFileFromWeb, L"Open file from web");
  if (const auto lineBreak = caption.find(L'\n'); lineBreak != std::wstring::npos) caption.erase(0, lineBreak + 1);
  SetCaption(caption);
  SetItemText(kOpen, DialogText(L"IDS_OPEN", L"Open"));
  SetItemText(kHint,
              DialogText(L"IDS_OPEN_FILE_FROM_WEB_HINT", L"Enter the URL address of the file that you want to open:"));
  UpdateDialogFont();
  FocusItem(kAddress);
  UpdateButton();
}

void OpenFileFromWebDialog::OnEditChanged(int id) {
  if (id != kAddress) return;
  address_ = Trim(ItemText(kAddress));
  UpdateButton();
}

bool OpenFileFromWebDialog::OnCommand(int id) {
  if (id == kOpen) {
    address_ = Trim(ItemText(kAddress));
    if (address_.empty() || !IsTypedWebAddress(address_)) return true;
    return SkinDialog::OnCommand(Platform::Ui::DialogResult::Ok);
  }
  return SkinDialog::OnCommand(id);
}

void OpenFileFromWebDialog::UpdateButton() { EnableItem(kOpen, !address_.empty() && IsTypedWebAddress(address_)); }

}  // namespace Dialogs
