/*
 * Asks for the address on top of a process-wide sorted set: the constructor seeds the set when it
 * is empty, OnInitDialog copies it into the combo box, and OnCommand adds the typed text once
 * IsSubmitAddress has accepted it. A confirmed address is therefore offered by the next dialog,
 * while a refused or cancelled one leaves no trace. Nothing is removed from the set, so the seed
 * stays listed.
 */
#include "main/dialogs/forms/submit_dialog.h"

#include <cwctype>
#include <set>
#include <string_view>
#include <vector>

#include "common/product_name.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

// The addresses of this run, sorted and distinct; never written to disk.
std::set<std::wstring>& Addresses() {
  static std::set<std::wstring> addresses;
  return addresses;
}

Platform::Ui::DialogTemplate SubmitTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 277;
  layout.height = 65;
  layout.controls = {
      {SubmitDialog::kLabel, ControlKind::Static, L"Enter a URL for Submit Button:", 7, 7, 263, 14},
      {SubmitDialog::kAddress, ControlKind::ComboBox, L"", 7, 23, 263, 135},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 162, 44, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 220, 44, 50, 14},
  };
  return layout;
}

bool StartsWithNoCase(const std::wstring& text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::towlower(text[i]) != static_cast<std::wint_t>(prefix[i])) return false;
  return true;
}

}  // namespace

SubmitDialog::SubmitDialog(Platform::Ui::Window* parent) : SkinDialog(SubmitTemplate(), parent) {
  if (Addresses().empty()) Addresses().insert(L"http://");
}

bool SubmitDialog::IsSubmitAddress(const std::wstring& text) {
  // No blanks or controls anywhere: an address is one word.
  for (const wchar_t c : text)
    if (c <= L' ' || c == 0x7F) return false;
  for (const std::wstring_view scheme : {std::wstring_view(L"http://"), std::wstring_view(L"https://")}) {
    if (!StartsWithNoCase(text, scheme)) continue;
    // A host, however short, before any path.
    return text.size() > scheme.size() && text[scheme.size()] != L'/';
  }
  constexpr std::wstring_view mail = L"mailto:";
  if (!StartsWithNoCase(text, mail)) return false;
  // The search starts behind the scheme's seven characters: mailto:a@b has its @ at 8 and passes
  // with 9 < 10, while mailto:@b has it at 7 and is refused for want of a name.
  const std::size_t at = text.find(L'@', mail.size());
  return at != std::wstring::npos && at > mail.size() && at + 1 < text.size();
}

void SubmitDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogShortText(L"IDD_SUBMIT_DIALOG", L"Submit"));
  SetItemText(kLabel, DialogText(L"IDC_SUBMIT_DIALOG_SUBMIT_URL", L"Enter a URL for Submit Button:"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  // The set's order puts mailto: behind http: and https:, so the line selected is the one that
  // sorts last, not the one confirmed last. The constructor's seed keeps the index from becoming
  // -1.
  const std::vector<std::wstring> entries(Addresses().begin(), Addresses().end());
  SetItemStrings(kAddress, entries);
  SelectItem(kAddress, static_cast<int>(entries.size()) - 1);
  UpdateDialogFont();
}

bool SubmitDialog::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Ok) return SkinDialog::OnCommand(id);
  const std::wstring typed = ItemText(kAddress);
  if (!IsSubmitAddress(typed)) {
    Message::Show(Common::kProductNameW,
                  DialogText(L"IDC_SUBMIT_DIALOG_ENTER_SUBMIT", L"Please enter or select url for submit button!"),
                  Message::Id::Ok, Message::Icon::None);
    // The command counts as handled, but without EndDialog the dialog stays open with the typed
    // text, and url_ is unchanged.
    return true;
  }
  url_ = typed;
  Addresses().insert(typed);
  EndDialog(id);
  return true;
}

}  // namespace Dialogs
