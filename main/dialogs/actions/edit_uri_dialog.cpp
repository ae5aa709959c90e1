/*
 * Lets the user type or pick an address and hands it back through the caller's string. The list
 * comes from a history set shared by the dialogs of this run: opening adds the given address, OK
 * adds the typed one. Cancel leaves the caller's string alone.
 */
#include "main/dialogs/actions/edit_uri_dialog.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "common/product_name.h"
#include "main/dialogs/files/url_history.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

// The texts here are English placeholders that OnInitDialog replaces with translated ones.
Platform::Ui::DialogTemplate UriTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 277;
  layout.height = 65;
  layout.controls = {
      {EditURIDialog::kLabel, ControlKind::Static, L"Enter a URL for this link:", 7, 7, 263, 14},
      {EditURIDialog::kAddress, ControlKind::ComboBox, L"", 7, 23, 263, 135},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 162, 44, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 220, 44, 50, 14},
  };
  return layout;
}

}  // namespace

// Keeps a reference to the caller's string, which must therefore outlive the dialog.
EditURIDialog::EditURIDialog(std::wstring& address, Platform::Ui::Window* parent)
    : SkinDialog(UriTemplate(), parent), address_(address) {}

void EditURIDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogShortText(L"IDD_LINK_EDIT_URL_DIALOG", L"Edit Web Link"));
  SetItemText(kLabel, DialogText(L"IDC_LINK_ENTER_URL", L"Enter a URL for this link:"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  std::set<std::wstring>& history = UrlHistory::Entries();
  // Seeding an empty history leaves at least one entry, so selecting index 0 below is valid.
  if (history.empty()) history.insert(L"http://");
  // Added before the list is copied, so the search below finds it. The set drops duplicates, and
  // the address stays in the history even after Cancel.
  if (!address_.empty()) history.insert(address_);
  const std::vector<std::wstring> entries(history.begin(), history.end());
  SetItemStrings(kAddress, entries);
  // The address given, else (a new link) the first entry.
  const auto found = std::find(entries.begin(), entries.end(), address_);
  // The index is the distance from the start: the third entry gives 2. An empty address is not in
  // the list and gives 0.
  SelectItem(kAddress, found == entries.end() ? 0 : static_cast<int>(std::distance(entries.begin(), found)));
  UpdateDialogFont();
}

bool EditURIDialog::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Ok) return SkinDialog::OnCommand(id);
  const std::wstring typed = ItemText(kAddress);
  if (typed.empty()) {
    Message::Show(Common::kProductNameW, DialogText(L"IDC_LINK_PLEASE_ENTER_URL", L"Please enter or select URL!"),
                  Message::Id::Ok, Message::Icon::None);
    // The command counts as handled, and without EndDialog the dialog stays open for another try.
    return true;
  }
  // The result is stored before the dialog ends, so the caller finds it once DoModal returns.
  address_ = typed;
  UrlHistory::Entries().insert(typed);
  EndDialog(id);
  return true;
}

}  // namespace Dialogs
