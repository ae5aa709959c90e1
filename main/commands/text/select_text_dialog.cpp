/*
 * Adapts the shared page-range dialog to selecting text, with its own caption, button labels and a
 * stricter check on Select. OnInitDialog lets the base set up first, then replaces the template's
 * English labels with the looked-up texts and creates the range control. OnCommand handles Select
 * itself and passes other commands to the base.
 */
#include "main/commands/text/select_text_dialog.h"

#include "common/page_number_list.h"
#include "main/command/command_ids.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Commands {

namespace {

Platform::Ui::DialogTemplate SelectTextTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 122;
  layout.controls = {
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"Select", 98, 100, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 154, 100, 50, 14},
  };
  return layout;
}

std::wstring CaptionText() { return Dialogs::DialogShortText(std::to_wstring(CommandId::kSelectText), L"Select Text"); }

}  // namespace

SelectTextDialog::SelectTextDialog(int pageCount, int currentPage, Platform::Ui::Window* parent)
    : Dialogs::RangeDialogOwner(pageCount, currentPage, SelectTextTemplate(),
                                Dialogs::PagesRangeDialog::SingleRangeHintId, parent) {}

// Order does not matter: 3, 1, 2 passes, while 1, 3 has a gap and 2, 2 a repeat.
bool SelectTextDialog::IsAcceptedRange(const std::vector<unsigned>& pages) {
  const Common::NumberList list(pages.begin(), pages.end());
  return Common::IsValidNumberList(list, false) && !Common::HasNumberGaps(list);
}

void SelectTextDialog::OnInitDialog() {
  Dialogs::RangeDialogOwner::OnInitDialog();
  SetCaption(CaptionText());
  SetItemText(Platform::Ui::DialogResult::Ok, Dialogs::DialogText(L"IDS_SELECT", L"Select"));
  SetItemText(Platform::Ui::DialogResult::Cancel, Dialogs::DialogText(L"IDS_CANCEL", L"Cancel"));
  CreateRangeControl(0, 0, true);
  UpdateDialogFont();
}

// Select counts as handled even when refused, so the base does not see it and the dialog stays
// open for another try.
bool SelectTextDialog::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Ok) return Dialogs::RangeDialogOwner::OnCommand(id);
  if (IsAcceptedRange(GetPageRange())) {
    EndDialog(id);
  } else {
    Message::Show(CaptionText(), Dialogs::DialogText(L"IDS_INVALID_PAGE_RANGE", L"Invalid page range"), Message::Id::Ok,
                  Message::Icon::Warning, this);
  }
  return true;
}

}  // namespace Commands
