/*
 * Puts the page-range panel above an OK and a Cancel button and lets OK end the dialog only when
 * the chosen list passes the selection check. The template gives the buttons English texts, and
 * OnInitDialog replaces them with the localized ones and adds the panel. OnCommand handles OK
 * alone and leaves the other ids to RangeDialogOwner. No page is changed here: the accepted list
 * is read from the dialog after DoModal has returned OK.
 */
#include "main/dialogs/pages/setup/remove_page_numbers_dialog.h"

#include "main/command/command_ids.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate RemoveNumbersTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 122;
  layout.controls = {
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 98, 100, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 154, 100, 50, 14},
  };
  return layout;
}

std::wstring RemoveNumbersCaption() { return CommandShortText(CommandId::kRemovePageNumbers, L"Remove Page Numbers"); }

}  // namespace

RemovePageNumbersDialog::RemovePageNumbersDialog(int pageCount, int currentPage, Platform::Ui::Window* parent)
    : RangeDialogOwner(pageCount, currentPage, RemoveNumbersTemplate(), PagesRangeDialog::ListHintId, parent) {}

void RemovePageNumbersDialog::OnInitDialog() {
  RangeDialogOwner::OnInitDialog();
  SetCaption(RemoveNumbersCaption());
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  CreateRangeControl(0, 0, true);
  UpdateDialogFont();
}

bool RemovePageNumbersDialog::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Ok) return RangeDialogOwner::OnCommand(id);
  if (IsValidSelection(GetPageRange(), false)) {
    EndDialog(id);
  } else {
    // A refused OK shows the message without calling EndDialog, so the dialog stays open and the
    // list can be corrected.
    ShowPageWarning(RemoveNumbersCaption(), L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", this);
  }
  return true;
}

}  // namespace Dialogs
