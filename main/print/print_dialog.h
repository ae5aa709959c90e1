#pragma once
// The print dialog: the printer and its paper, the orientation, copies and collation, the pages
// (all, the current one, or a typed list kept in its written order with its duplicates), odd or
// even pages, reverse order, scaling, auto-rotate and centre, the paper from the PDF page, black
// ink, what to print and printing to a file. Nothing is kept between jobs: each run starts from
// the defaults and the user's default printer. Print checks the page list and the copies before
// the dialog ends. GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main/dialogs/skin/skin_dialog.h"
#include "main/print/print_settings.h"
#include "platform/print_server.h"

namespace Core {
class Document;
}
namespace View {
class PrintDialogView;
}

namespace Printing {

class PrintDialog : public Dialogs::SkinDialog {
 public:
  static constexpr int TemplateId = 5100;
  static constexpr int PrinterGroupId = 1075, PrinterLabelId = 1093, PrinterId = 1136, StatusLabelId = 1095,
                       StatusId = 1099;
  static constexpr int PaperGroupId = 1073, PaperLabelId = 1089, PaperId = 1137, PaperFromPageId = 5127;
  static constexpr int OrientationGroupId = 1072, OrientationId = 1056;
  static constexpr int RangeGroupId = 5111, AllId = 5112, CurrentViewId = 5113, CurrentPageId = 5114, PagesId = 5115,
                       PagesTextId = 5118, SubsetLabelId = 5116, SubsetId = 5119, ReverseId = 5117;
  static constexpr int HandlingGroupId = 5120, CopiesLabelId = 5181, CopiesId = 5182, CollateId = 5184,
                       ScalingLabelId = 5124, ScalingId = 5133, AutoRotateId = 5126;
  static constexpr int OptionsGroupId = 5132, ToFileId = 5128, BlackId = 5129, ContentId = 5188;
  static constexpr int PreviewFrameId = 5130, PageCounterId = 5148, PreviewId = 5169;
  static constexpr int LegendGroupId = 5174, PaperBorderLegendId = 5177, BlankAreaLegendId = 5175,
                       OutsidePaperLegendId = 5176;
  // Left of each legend label: the gap before it and the swatch's width, in pixels.
  static constexpr int LegendGap = 10, LegendSwatchWidth = 18;
  static constexpr int CopiesLimit = 3;
  // The system's virtual printer makes one PDF of a job: it takes one copy.
  static constexpr char kVirtualPrinter[] = "Kelo_PDF_5";

  struct Source {
    int pageCount = 0;
    int currentPage = 0;  // 0-based
    // The pages the preview draws; without it the dialog has no preview.
    Core::Document* document = nullptr;
    // A page's label by its 0-based index; empty shows its number.
    std::function<std::wstring(int)> label;
  };

  // `printers` as the print server lists them; without any, the job goes to a file.
  PrintDialog(Source source, std::vector<Platform::PrintServer::Destination> printers,
              Platform::Ui::Window* parent = nullptr);
  ~PrintDialog() override;

  // The choices; complete after the dialog ended with Ok.
  const PrintSettings& Settings() const { return settings_; }
  // The pages as chosen now (0-based, before reversing).
  const std::vector<int>& Pages() const { return settings_.pages; }
  // The preview of the sheets; null without a document.
  View::PrintDialogView* Preview() const { return preview_.get(); }

  // The pages of a typed list ("3,1,3", "2-4"), 0-based in written order; empty when the text is
  // no complete list of pages 1 to `pageCount`.
  static std::vector<int> ParsePages(const std::wstring& text, int pageCount);
  // The paper a queue offers, or the common sizes when it names none.
  static std::vector<Platform::PrintServer::Media> PaperOf(const Platform::PrintServer::Destination& printer);
  // A colour of the preview (ARGB) as it shows over white (RGB).
  static std::uint32_t OverWhite(std::uint32_t argb);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnEditChanged(int id) override;
  // The legend's swatches beside their labels, in the preview's colours.
  void PaintBackground(Platform::Ui::DialogCanvas& canvas) override;

 private:
  void ChooseRange(int id);
  void FillPaper();
  void UpdateCollate();
  // The warnings of Print; true when every choice can be printed.
  bool Validate();
  void SaveChoices();
  const Platform::PrintServer::Destination* SelectedPrinter() const;
  // The preview follows the choices; the counter names the sheet it shows.
  void UpdatePreview();
  void UpdatePageCounter(int position);

  Source source_;
  std::vector<Platform::PrintServer::Destination> printers_;
  std::vector<Platform::PrintServer::Media> paper_;
  PrintSettings settings_;
  std::unique_ptr<View::PrintDialogView> preview_;
};

}  // namespace Printing
