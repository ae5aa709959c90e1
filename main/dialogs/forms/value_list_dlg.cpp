/*
 * Works on a copy of the caller's pairs: opening the dialog fills rows_ from list_, every edit
 * changes rows_ alone, and only OK writes rows_ back to list_. After each edit ShowRows rebuilds
 * the list box from rows_, so a row's number in the box is also its index in rows_. The Delete
 * button and the watched Delete key share one path, DeleteSelected. Because list_ is left alone
 * until OK, Close needs no undo.
 */
#include "main/dialogs/forms/value_list_dlg.h"

#include "common/product_name.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/input_event.h"

namespace Dialogs {

namespace {

// Between a row's name and its value.
constexpr wchar_t kColumnGap[] = L"  \u2014  ";

// The captions are English fallbacks; OnInitDialog replaces those of Add, Delete, Delete All and
// Close with translated ones and fills in the header.
Platform::Ui::DialogTemplate ValueListTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 238;
  layout.height = 191;
  // No default button: Enter in the name box adds nothing and closes nothing.
  layout.controls = {
      {ValueListDlg::kName, ControlKind::Edit, L"", 7, 7, 165, 14},
      {ValueListDlg::kHeader, ControlKind::Static, L"", 7, 25, 165, 8},
      {ValueListDlg::kRows, ControlKind::ListBox, L"", 7, 35, 165, 147},
      {ValueListDlg::kAdd, ControlKind::PushButton, L"Add", 181, 7, 50, 14},
      {ValueListDlg::kDelete, ControlKind::PushButton, L"Delete", 181, 28, 50, 14},
      {ValueListDlg::kDeleteAll, ControlKind::PushButton, L"Delete All", 181, 50, 50, 14},
      {ValueListDlg::kOk, ControlKind::PushButton, L"OK", 181, 146, 50, 14},
      {ValueListDlg::kClose, ControlKind::PushButton, L"Close", 181, 168, 50, 14},
  };
  return layout;
}

}  // namespace

// Only list_ is set here. rows_ is filled when the dialog opens, so GetValueList already works
// before that, while RowTexts does not yet show the list's pairs.
ValueListDlg::ValueListDlg(Controls::StringPairList list, Platform::Ui::Window* parent)
    : SkinDialog(ValueListTemplate(), parent), list_(std::move(list)) {}

void ValueListDlg::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogText(L"IDS_VALUELIST_DLG_VALUES", L"Values"));
  SetItemText(kAdd, DialogText(L"IDS_ADD", L"Add"));
  SetItemText(kDelete, DialogText(L"IDS_DELETE", L"Delete"));
  SetItemText(kDeleteAll, DialogText(L"IDS_DELETE_ALL", L"Delete All"));
  SetItemText(kClose, DialogText(L"IDS_CLOSE", L"Close"));
  SetItemText(kHeader, list_.firstHeader + kColumnGap + list_.secondHeader);
  // The name stands in for an empty value in rows_ only: {Blue, ""} becomes {Blue, Blue} here, and
  // list_ keeps the empty value for Close to give back.
  for (const auto& [name, value] : list_.items) rows_.emplace_back(name, value.empty() ? name : value);
  ShowRows(-1);
  // No control here has the id 0, so this leaves Enter without a button to press.
  SetDefaultItem(0);
  // Delete takes the selected row wherever the focus is, the name box included (which deletes a
  // character of its own as well).
  WatchKeyPresses([this](int key) {
    if (key == Platform::Ui::VirtualKey::Delete) DeleteSelected();
  });
  UpdateDialogFont();
}

// The new row goes to the end, so the index of the selected row still means the same row after the
// list is filled again.
void ValueListDlg::AddRow(const std::wstring& name, const std::wstring& value) {
  rows_.emplace_back(name, value.empty() ? name : value);
  ShowRows(SelectedItem(kRows));
}

// Built from rows_ and not read from the list box, so it is right even before ShowRows has passed
// the texts on.
std::vector<std::wstring> ValueListDlg::RowTexts() const {
  std::vector<std::wstring> texts;
  texts.reserve(rows_.size());
  for (const auto& [name, value] : rows_) texts.push_back(name + kColumnGap + value);
  return texts;
}

// Must follow every change to rows_; otherwise the selected row number would point at a different
// pair. An index past the end selects nothing.
void ValueListDlg::ShowRows(int selected) {
  SetItemStrings(kRows, RowTexts());
  SelectItem(kRows, selected < static_cast<int>(rows_.size()) ? selected : -1);
}

// Does nothing without a selection, which matters because the key watch calls it for every Delete
// press. The selection is cleared afterwards, so pressing Delete again removes nothing until
// another row is chosen.
void ValueListDlg::DeleteSelected() {
  const int selected = SelectedItem(kRows);
  if (selected < 0 || selected >= static_cast<int>(rows_.size())) return;
  rows_.erase(rows_.begin() + selected);
  ShowRows(-1);
}

bool ValueListDlg::OnCommand(int id) {
  switch (id) {
    case kAdd: {
      const std::wstring name = ItemText(kName);
      if (name.empty()) {
        Message::Show(Common::kProductNameW, DialogText(L"IDS_VALUELIST_DLG_ENTER_NAME", L"Enter name, please"),
                      Message::Id::Ok, Message::Icon::None, MainWindow());
        // The command counts as handled and the dialog stays open with its rows unchanged.
        return true;
      }
      // The name stays in the box for the next one.
      AddRow(name, {});
      return true;
    }
    case kDelete: DeleteSelected(); return true;
    case kDeleteAll:
      rows_.clear();
      ShowRows(-1);
      return true;
    case kOk:
      // Replaces the pairs only, so the two headers pass through as they came. It has to happen
      // before the dialog ends, as the caller reads list_ afterwards.
      list_.items = rows_;
      EndDialog(Platform::Ui::DialogResult::Ok);
      return true;
    case kClose: EndDialog(Platform::Ui::DialogResult::Cancel); return true;
    // This is the general Ok id, not the kOk button. It is swallowed here, as are the list's own
    // commands, so neither reaches the base class.
    case Platform::Ui::DialogResult::Ok:
    case kRows: return true;
    default: return SkinDialog::OnCommand(id);
  }
}

}  // namespace Dialogs
