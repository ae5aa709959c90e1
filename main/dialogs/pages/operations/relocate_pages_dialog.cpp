/*
 * Turns the panel's page list, a "Before" or "After" choice and a typed page number into the index
 * that the moved pages are to follow. On OK the list is checked first, then the number, then
 * whether the number's page is in the list. The first check that fails shows its message and
 * leaves the dialog open; when all three pass, the target is stored and the dialog ends.
 */
#include "main/dialogs/pages/operations/relocate_pages_dialog.h"

#include <algorithm>

#include "main/command/command_ids.h"
#include "main/controls/fields/digits_filter.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate RelocateTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 150;
  layout.controls = {
      {RelocatePagesDialog::ToGroupId, ControlKind::GroupBox, L"To", 5, 84, 200, 40},
      {RelocatePagesDialog::LocationLabelId, ControlKind::Static, L"Location:", 12, 98, 40, 10},
      {RelocatePagesDialog::LocationId, ControlKind::DropDownList, L"", 54, 96, 60, 40},
      {RelocatePagesDialog::PageLabelId, ControlKind::Static, L"Page ", 122, 98, 30, 10},
      {RelocatePagesDialog::PageNumberId, ControlKind::Edit, L"1", 154, 96, 40, 13},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"Move", 98, 130, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 154, 130, 50, 14},
  };
  return layout;
}

std::wstring MoveCaption() { return CommandShortText(CommandId::kMovePage, L"Move"); }

// The whole number of the text; -1 for anything else.
int ReadPageNumber(const std::wstring& text) {
  // Nine digits at most keep std::stoi within a 32-bit int, and the digit test refuses the signs
  // and leading blanks it would take. The -1 for a refused text needs no test of its own, because
  // the caller turns down numbers below 1.
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return -1;
  return std::stoi(text);
}

}  // namespace

RelocatePagesDialog::RelocatePagesDialog(int pageCount, int currentPage, Platform::Ui::Window* parent)
    : RangeDialogOwner(pageCount, currentPage, RelocateTemplate(), PagesRangeDialog::ListHintId, parent) {
  SetItemFilter(PageNumberId, Controls::DigitsFilter());
  SetItemLimit(PageNumberId, 7);
}

void RelocatePagesDialog::OnInitDialog() {
  RangeDialogOwner::OnInitDialog();
  SetCaption(MoveCaption());
  SetItemText(Platform::Ui::DialogResult::Ok, MoveCaption());
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  SetItemText(ToGroupId, DialogText(L"IDS_TO_CAPITAL", L"To"));
  SetItemText(LocationLabelId, DialogText(L"IDS_LOCATION", L"Location") + L":");
  SetItemText(PageLabelId, DialogText(L"IDS_PAGE_", L"Page "));
  SetItemStrings(LocationId, {DialogText(L"IDS_BEFORE", L"Before"), DialogText(L"IDS_AFTER", L"After")});
  SelectItem(LocationId, kBefore);
  SetItemText(PageNumberId, L"1");
  CreateRangeControl(0, 0, false, DialogText(L"IDS_FROM", L"From"));
  UpdateDialogFont();
}

bool RelocatePagesDialog::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Ok) return RangeDialogOwner::OnCommand(id);
  const std::vector<unsigned>& pages = GetPageRange();
  const int number = ReadPageNumber(ItemText(PageNumberId));
  if (!IsValidSelection(pages, false)) {
    ShowPageWarning(MoveCaption(), L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", this);
  } else if (number < 1 || number > GetPageCount()) {
    ShowPageWarning(MoveCaption(), L"IDS_ENTER_CORRECT_LOCATION", L"Enter correct location, please", this);
  } else if (std::find(pages.begin(), pages.end(), static_cast<unsigned>(number - 1)) != pages.end()) {
    // The typed number counts from 1 and the list from 0: with pages 4-6 chosen (3, 4, 5), a typed
    // 5 is index 4 and is refused, since the page to move around would be moving itself.
    ShowPageWarning(MoveCaption(), L"IDS_PAGE_MOVE_ERROR",
                    L"The page, around which the other pages are moved, is included in the moved page range", this);
  } else {
    // With 5 typed, "After" gives index 4, the page itself, and "Before" gives 3, the page in
    // front of it. "Before" page 1 gives -1.
    target_ = SelectedItem(LocationId) == kAfter ? number - 1 : number - 2;
    EndDialog(Platform::Ui::DialogResult::Ok);
  }
  return true;
}

}  // namespace Dialogs
