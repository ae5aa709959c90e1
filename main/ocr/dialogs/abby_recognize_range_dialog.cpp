#include "main/ocr/dialogs/abby_recognize_range_dialog.h"

#include "common/page_number_list.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/ocr/dialogs/recognition_texts.h"

namespace OCR {

namespace {

Platform::Ui::DialogTemplate RangeTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 218;
  layout.height = 125;
  layout.controls = {
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"Ok", 96, 102, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 152, 102, 50, 14},
  };
  return layout;
}

}  // namespace

ABBYRecognizeRangeDialog::ABBYRecognizeRangeDialog(int pageCount, int currentPage, Platform::Ui::Window* parent)
    : Dialogs::RangeDialogOwner(pageCount, currentPage, RangeTemplate(), Dialogs::PagesRangeDialog::ListHintId,
                                parent) {}

void ABBYRecognizeRangeDialog::OnInitDialog() {
  Dialogs::RangeDialogOwner::OnInitDialog();
  std::wstring caption = RecognitionTextById(5304);
  SetCaption(caption.empty() ? L"Recognize" : caption);
  SetItemText(Platform::Ui::DialogResult::Ok, Dialogs::DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, Dialogs::DialogText(L"IDS_CANCEL", L"Cancel"));
  UpdateDialogFont();
  CreateRangeControl(0, 0, true);
}

bool ABBYRecognizeRangeDialog::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Ok) return Dialogs::RangeDialogOwner::OnCommand(id);
  const std::vector<unsigned>& pages = GetPageRange();
  if (Common::IsValidNumberList(Common::NumberList(pages.begin(), pages.end()), true)) {
    EndDialog(id);
  } else {
    Message::Show(RecognitionText(L"IDD_RECOGNIZE_DIALOG", L"Recognize"),
                  RecognitionText(L"IDS_INVALID_PAGE_RANGE", L"Invalid page range"), Message::Id::Ok,
                  Message::Icon::Warning, this);
  }
  return true;
}

}  // namespace OCR
