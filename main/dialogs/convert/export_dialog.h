#pragma once
// The base of the dialogs that export or convert pages of the open document. It carries the
// page-range panel and, when the user confirms, analyses the chosen pages: when they hold images
// the user learns so and chooses to convert with OCR, without it, or to go back. The statistics
// of that analysis are shared with the converter the dialog's command starts afterwards and carry
// the OCR choice. GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include "main/dialogs/convert/content_analyzer.h"
#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Dialogs {

class ExportDialog : public RangeDialogOwner {
 public:
  using Statistics = Converter::DocumentAnalyzer::DocumentStatistics;

  // `analyzer` may be null: no analysis is made and no notice shown.
  ExportDialog(Core::Document& document, int currentPage, const Platform::Ui::DialogTemplate& layout, int hintId,
               ContentAnalyzer* analyzer, Platform::Ui::Window* parent = nullptr);

  // Called by a derived dialog's OK after its own checks. `ocrRequested`: the dialog's own OCR
  // choice; `formatName` names the target format in the notice. True when the export is to go on;
  // the OCR decision is then in the statistics.
  bool ConfirmContent(bool ocrRequested, const std::wstring& formatName);
  // The notice; true when the user closed it without choosing. Sets `ocr` when OCR was chosen.
  bool ShowContentNotice(bool& ocr, const std::wstring& formatName);

  // The statistics of the last analysis (null before the first one); the caller's reference keeps
  // them alive after the dialog has gone.
  std::shared_ptr<Statistics> GetStatistics() const { return statistics_; }
  std::shared_ptr<Statistics> GetDocumentStatistics() const { return statistics_; }
  // The content kind found by the last analysis.
  int GetContentKind() const { return kind_; }
  // The OCR decision of the last confirmation: asked by the dialog or chosen in the notice.
  bool GetUseOcr() const { return useOcr_; }

  // Moves every control of the dialog, hidden ones too, by (dx, dy) client pixels; the dialog
  // keeps its place and size.
  void OffsetChildWindows(int dx, int dy);

 protected:
  Core::Document& Document() const { return document_; }

 private:
  Core::Document& document_;
  ContentAnalyzer* analyzer_;
  std::shared_ptr<Statistics> statistics_;
  int kind_ = ContentAnalyzer::NothingToReport;
  std::vector<unsigned> analysedPages_;
  bool useOcr_ = false;
};

}  // namespace Dialogs
