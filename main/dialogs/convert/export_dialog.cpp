/*
 * Analyses the chosen pages when a derived dialog confirms, and asks about OCR when they hold
 * images and OCR was not requested. The analysis is kept and reused until the page list changes,
 * while the OCR decision is written into its statistics on each confirmation.
 */
#include "main/dialogs/convert/export_dialog.h"

#include "common/localization/localized_format.h"
#include "common/product_name.h"
#include "core/document/document/document.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

ExportDialog::ExportDialog(Core::Document& document, int currentPage, const Platform::Ui::DialogTemplate& layout,
                           int hintId, ContentAnalyzer* analyzer, Platform::Ui::Window* parent)
    : RangeDialogOwner(document.GetPageCount(), currentPage, layout, hintId, parent),
      document_(document),
      analyzer_(analyzer) {}

bool ExportDialog::ConfirmContent(bool ocrRequested, const std::wstring& formatName) {
  const std::vector<unsigned> pages = GetPageRange();
  // The lists are compared in order, so pages 1, 2 and pages 2, 1 count as different and are
  // analysed again.
  if (analyzer_ && (!statistics_ || pages != analysedPages_)) {
    ContentAnalyzer::Analysis analysis = analyzer_->AnalyzeDocument(document_, pages, true);
    statistics_ = std::move(analysis.statistics);
    // An analysis without statistics also resets the kind, so nothing from an earlier page choice
    // survives.
    kind_ = statistics_ ? analysis.kind : ContentAnalyzer::NothingToReport;
    analysedPages_ = pages;
  }
  // Set before the early return: without statistics the requested choice stands and the export
  // goes on.
  useOcr_ = ocrRequested;
  if (!statistics_) return true;
  bool ocr = ocrRequested;
  const bool closed = ShowContentNotice(ocr, formatName);
  // Written even when the notice was closed; the next confirmation sets it again.
  analyzer_->SetUseOcr(*statistics_, ocr);
  useOcr_ = ocr;
  return !closed;
}

bool ExportDialog::ShowContentNotice(bool& ocr, const std::wstring& formatName) {
  if (!statistics_ || ocr) return false;
  std::wstring text;
  switch (kind_) {
    case ContentAnalyzer::OnlyImages:
    case ContentAnalyzer::OnlyImagesScanned:
      text = DialogText(L"IDS_CONTAINS_IMAGES_OCR",
                        L"This document contains only images. If you want to edit text inside images, you need to "
                        L"use the OCR function to recognize text from the images.");
      break;
    case ContentAnalyzer::TextAndImages:
    case ContentAnalyzer::TextAndManyImages:
      text = Common::LocalizedFormat(L"IDS_CONTAINS_IMAGES_TEXT_OCR", formatName);
      // The built-in English sentence steps in when no localized one is found; "Text" for %1%
      // gives "the Text file".
      if (text.empty()) {
        text = Common::FormatLocalizedText(
            L"This document contains text and images. Only text will be editable in "
            L"the %1% file. If you also want to edit text inside images, you need to "
            L"use the OCR function.",
            {formatName});
      }
      break;
    default: return false;
  }
  Message::Buttons buttons;
  buttons.Add(DialogText(L"IDS_CONVERT_WITH_OCR", L"Convert with OCR"), Message::Id::Yes);
  buttons.Add(DialogText(L"IDS_CONVERT_WITHOUT_OCR", L"Convert without OCR"), Message::Id::Ok);
  const int answer = Message::ShowButtons(Common::kProductNameW, text, buttons, Message::Icon::Question, this);
  // Neither button carries this id, so it stands for closing the notice.
  if (answer == Message::Id::Cancel) return true;
  if (answer == Message::Id::Yes) ocr = true;
  return false;
}

void ExportDialog::OffsetChildWindows(int dx, int dy) { OffsetControls(dx, dy); }

}  // namespace Dialogs
