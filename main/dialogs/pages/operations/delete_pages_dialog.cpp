#include "main/dialogs/pages/operations/delete_pages_dialog.h"

#include "main/command/command_ids.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate DeleteTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 108;
  layout.controls = {
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"Delete", 98, 88, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 154, 88, 50, 14},
  };
  return layout;
}

std::wstring DeleteCaption() { return CommandShortText(CommandId::kDeletePage, L"Delete"); }

}  // namespace

DeletePagesDialog::DeletePagesDialog(int pageCount, int currentPage, Platform::Ui::Window* parent)
    : RangeDialogOwner(pageCount, currentPage, DeleteTemplate(), PagesRangeDialog::ListHintId, parent) {}

void DeletePagesDialog::OnInitDialog() {
  RangeDialogOwner::OnInitDialog();
  SetCaption(DeleteCaption());
  SetItemText(Platform::Ui::DialogResult::Ok, DeleteCaption());
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  CreateRangeControl(0, 0, false);
  UpdateDialogFont();
}

bool DeletePagesDialog::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Ok) return RangeDialogOwner::OnCommand(id);
  const std::vector<unsigned>& pages = GetPageRange();
  if (!IsValidSelection(pages, false)) {
    ShowPageWarning(DeleteCaption(), L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", this);
  } else if (static_cast<int>(pages.size()) >= GetPageCount()) {
    ShowPageWarning(DeleteCaption(), L"IDS_ERROR_DELETE_ALL", L"It is impossible to delete all pages from the document",
                    this);
  } else {
    EndDialog(Platform::Ui::DialogResult::Ok);
  }
  return true;
}

}  // namespace Dialogs
