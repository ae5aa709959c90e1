/*
 * Builds and runs the print dialog, collecting the user's choices in `settings_` and showing their
 * effect in an embedded preview. The constructor takes the layout and makes the preview when there
 * is a document; OnInitDialog then fills in the texts, lists and defaults. After that, control
 * events go through OnCommand and OnEditChanged, which refresh the preview. The page list in
 * `settings_` is kept up to date as the range changes, while the other choices are read from the
 * controls only after OK has passed Validate. List positions serve as values, so the order of the
 * strings matters.
 */
#include "main/print/print_dialog.h"

#include <algorithm>
#include <utility>

#include "common/page_number_list.h"
#include "common/product_name.h"
#include "common/text_conversion.h"
#include "main/command/actions/frame_accessors.h"
#include "main/controls/fields/digits_filter.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/view/print/print_dialog_view.h"
#include "main/view/window/view_host.h"
#include "platform/ui/dialog_canvas.h"

namespace Printing {

namespace {

// The sizes offered when a queue names none, the first the default.
constexpr const char* kCommonPaper[] = {"iso_a4_210x297mm", "na_letter_8.5x11in", "na_legal_8.5x14in",
                                        "iso_a3_297x420mm", "iso_a5_148x210mm"};

Platform::Ui::DialogTemplate PrintTemplate() {
  using Platform::Ui::ControlKind;
  using D = PrintDialog;
  Platform::Ui::DialogTemplate layout;
  // Three columns with a gap of 6 between them: the first spans 7 to 191, the second 197 to 381,
  // the third 387 to 561, which leaves a margin of 7 in the width of 568. Widening one group means
  // moving the columns to its right.
  layout.width = 568;
  layout.height = 236;
  layout.controls = {
      {D::PrinterGroupId, ControlKind::GroupBox, L"Printer", 7, 7, 184, 46},
      {D::PrinterLabelId, ControlKind::Static, L"Name:", 14, 21, 40, 10},
      {D::PrinterId, ControlKind::DropDownList, L"", 56, 19, 128, 100},
      {D::StatusLabelId, ControlKind::Static, L"Status:", 14, 37, 40, 10},
      {D::StatusId, ControlKind::Static, L"", 56, 37, 128, 10},
      {D::PaperGroupId, ControlKind::GroupBox, L"Paper", 7, 56, 184, 46},
      {D::PaperLabelId, ControlKind::Static, L"Size:", 14, 70, 40, 10},
      {D::PaperId, ControlKind::DropDownList, L"", 56, 68, 128, 100},
      {D::PaperFromPageId, ControlKind::CheckBox, L"Choose paper source by PDF page size", 14, 86, 170, 10},
      {D::OrientationGroupId, ControlKind::GroupBox, L"Orientation", 7, 105, 184, 30},
      {D::OrientationId, ControlKind::DropDownList, L"", 14, 116, 170, 60},
      {D::RangeGroupId, ControlKind::GroupBox, L"Print Range", 7, 138, 184, 92},
      {D::AllId, ControlKind::RadioButton, L"All", 14, 150, 80, 10},
      {D::CurrentViewId, ControlKind::RadioButton, L"Current view", 14, 162, 80, 10},
      {D::CurrentPageId, ControlKind::RadioButton, L"Current page", 14, 174, 80, 10},
      {D::PagesId, ControlKind::RadioButton, L"Pages", 14, 186, 44, 10},
      {D::PagesTextId, ControlKind::Edit, L"", 60, 185, 124, 12},
      {D::SubsetLabelId, ControlKind::Static, L"Subset:", 14, 202, 44, 10},
      {D::SubsetId, ControlKind::DropDownList, L"", 60, 200, 124, 60},
      {D::ReverseId, ControlKind::CheckBox, L"Reverse pages", 14, 216, 170, 10},
      {D::HandlingGroupId, ControlKind::GroupBox, L"Page Handling", 197, 7, 184, 64},
      {D::CopiesLabelId, ControlKind::Static, L"Copies:", 204, 21, 46, 10},
      {D::CopiesId, ControlKind::Edit, L"1", 252, 19, 30, 12},
      {D::CollateId, ControlKind::CheckBox, L"Collate", 292, 20, 82, 10},
      {D::ScalingLabelId, ControlKind::Static, L"Page Scaling:", 204, 38, 46, 10},
      {D::ScalingId, ControlKind::DropDownList, L"", 252, 36, 122, 60},
      {D::AutoRotateId, ControlKind::CheckBox, L"Auto-Rotate and Center", 204, 55, 170, 10},
      {D::OptionsGroupId, ControlKind::GroupBox, L"Options", 197, 74, 184, 61},
      {D::ToFileId, ControlKind::CheckBox, L"Print to File", 204, 87, 170, 10},
      {D::BlackId, ControlKind::CheckBox, L"Print Color as Black", 204, 100, 170, 10},
      {D::ContentId, ControlKind::DropDownList, L"", 204, 114, 170, 60},
      {D::LegendGroupId, ControlKind::GroupBox, L"Preview Legend", 197, 138, 184, 56},
      {D::PaperBorderLegendId, ControlKind::Static, L"Paper border", 236, 151, 140, 10},
      {D::BlankAreaLegendId, ControlKind::Static, L"Blank area", 236, 164, 140, 10},
      {D::OutsidePaperLegendId, ControlKind::Static, L"Outside the paper", 236, 177, 140, 10},
      {D::PreviewFrameId, ControlKind::GroupBox, L"Preview", 387, 7, 174, 200},
      {D::PageCounterId, ControlKind::Static, L"", 394, 195, 160, 10},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"Print", 450, 214, 53, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 508, 214, 53, 14},
  };
  return layout;
}

// The preview's rulers count in the program's measurement unit.
class ProgramUnitHost : public View::ViewHost {
 public:
  int GetMeasurementUnit() const override { return Command::GetMeasurementUnit(); }
};

// Only informs; the caller must itself return false to keep the dialog open.
void Warn(const std::wstring& key, const wchar_t* english) {
  Message::Show(Common::kProductNameW, Dialogs::DialogText(key, english), Message::Id::Ok, Message::Icon::Warning,
                Dialogs::SkinDialog::MainWindow());
}

}  // namespace

PrintDialog::PrintDialog(Source source, std::vector<Platform::PrintServer::Destination> printers,
                         Platform::Ui::Window* parent)
    : SkinDialog(PrintTemplate(), parent), source_(source), printers_(std::move(printers)) {
  SetItemFilter(CopiesId, Controls::DigitsFilter());
  // Validate and SaveChoices pass this field to std::stoi without a catch, so they rely on the
  // filter and this limit to keep it a number that fits an int.
  SetItemLimit(CopiesId, CopiesLimit);
  // Without a document `preview_` stays null, which is why its users test it first. The callback
  // may capture `this` because the dialog owns the view.
  if (source_.document)
    preview_ = std::make_unique<View::PrintDialogView>(
        source_.document, [this](int position) { UpdatePageCounter(position); }, std::make_shared<ProgramUnitHost>());
}

PrintDialog::~PrintDialog() = default;

// An empty result means that nothing can be printed from the text, and callers use it as their
// test for a bad range. The numbers go into `settings_.pages` unchanged, beside the zero-based
// indexes that the All choice puts there.
std::vector<int> PrintDialog::ParsePages(const std::wstring& text, int pageCount) {
  // Must come before the cast below: a count of -1 would turn into 4294967295 as an unsigned
  // limit.
  if (pageCount <= 0) return {};
  const Common::NumberList list = Common::ParseNumberList(text, static_cast<std::uint32_t>(pageCount));
  return {list.begin(), list.end()};
}

std::vector<Platform::PrintServer::Media> PrintDialog::PaperOf(const Platform::PrintServer::Destination& printer) {
  if (!printer.media.empty()) return printer.media;
  std::vector<Platform::PrintServer::Media> common;
  for (const char* name : kCommonPaper) {
    // A name that yields no media is skipped, so the result can be shorter than the table.
    if (auto media = Platform::PrintServer::MediaNamed(name)) common.push_back(*media);
  }
  return common;
}

// Blends a colour with alpha onto white and returns it with a zero top byte. Alpha 0 gives white,
// alpha 255 the colour itself.
std::uint32_t PrintDialog::OverWhite(std::uint32_t argb) {
  const std::uint32_t alpha = argb >> 24;
  std::uint32_t rgb = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t channel = (argb >> shift) & 0xFFu;
    // Adding 127 before the division rounds to the nearest value. For 0x80FF0000 alpha is 128: red
    // gives (32640 + 32385 + 127) / 255 = 255, green and blue give (0 + 32385 + 127) / 255 = 127,
    // so the result is 0xFF7F7F.
    rgb |= ((channel * alpha + 0xFFu * (0xFFu - alpha) + 127u) / 0xFFu) << shift;
  }
  return rgb;
}

void PrintDialog::PaintBackground(Platform::Ui::DialogCanvas& canvas) {
  // The base paints first, so that the swatches lie on top of its background.
  SkinDialog::PaintBackground(canvas);
  // The swatches are no controls of their own: their place is worked out from the label to their
  // right, so they follow it when the layout changes.
  auto swatch = [&](int label) {
    const Math::RECT text = ItemRect(label);
    const int right = text.left - LegendGap;
    return Math::RECT{right - LegendSwatchWidth, text.top + 1, right, text.bottom - 2};
  };
  // The paper border is a line across its swatch; the areas fill theirs.
  const Math::RECT border = swatch(PaperBorderLegendId);
  // A line one unit high: a swatch from 20 to 29 gives 24, filled from 24 to 25.
  const int middle = (border.top + border.bottom) / 2;
  // The colours come from the preview view's own constants, so a change there reaches the legend
  // too.
  canvas.Fill({border.left, middle, border.right, middle + 1}, OverWhite(View::PrintDialogView::kPaperBorder));
  canvas.Fill(swatch(BlankAreaLegendId), OverWhite(View::PrintDialogView::kBlankArea));
  canvas.Fill(swatch(OutsidePaperLegendId), OverWhite(View::PrintDialogView::kOutsidePaper));
}

// The order of steps matters: a printer must be selected before its paper can be listed, and the
// preview must be embedded and sized before the range and the choices are sent to it.
void PrintDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  using Dialogs::DialogText;
  SetCaption(DialogText(L"IDS_PRINT", L"Print"));
  // Pairs a control with its text key and English wording. A control added to the template needs a
  // row here as well, or it keeps the template's text.
  const std::pair<int, std::pair<const wchar_t*, const wchar_t*>> texts[] = {
      {PrinterGroupId, {L"IDS_PRINTER", L"Printer"}},
      {PrinterLabelId, {L"IDS_PRINTER_NAME", L"Name:"}},
      {StatusLabelId, {L"IDS_PRINTER_STATUS", L"Status"}},
      {PaperGroupId, {L"IDC_PRINT_DLG_PAPER", L"Paper"}},
      {PaperLabelId, {L"IDS_SIZE", L"Size"}},
      {PaperFromPageId, {L"IDS_CHOOSE_PAPER", L"Choose paper source by PDF page size"}},
      {OrientationGroupId, {L"IDC_STATIC_ORIENTATION", L"Orientation"}},
      {RangeGroupId, {L"IDS_PRINT_RANGE", L"Print Range"}},
      {AllId, {L"IDS_ALL", L"All"}},
      {CurrentViewId, {L"IDS_CURRENT_VIEW", L"Current view"}},
      {CurrentPageId, {L"IDS_CURRENT_PAGE_BIG", L"Current page"}},
      {PagesId, {L"IDS_PAGES", L"Pages"}},
      {SubsetLabelId, {L"IDS_SUBJECT", L"Subset:"}},
      {ReverseId, {L"IDS_REVERSE_PAGES", L"Reverse pages"}},
      {HandlingGroupId, {L"IDS_PAGE_HANDLING", L"Page Handling"}},
      {CopiesLabelId, {L"IDS_COPIES", L"Copies:"}},
      {CollateId, {L"IDS_COLLATE", L"Collate"}},
      {ScalingLabelId, {L"IDS_PAGE_SCALING", L"Page Scaling:"}},
      {AutoRotateId, {L"IDS_AUTO_ROTATE", L"Auto-Rotate and Center"}},
      {OptionsGroupId, {L"IDS_OPTIONS", L"Options"}},
      {ToFileId, {L"IDS_PRINT_TO_FILE", L"Print to File"}},
      {BlackId, {L"IDS_PRINT_COLOR_AS_BLACK", L"Print Color as Black"}},
      {PreviewFrameId, {L"IDS_PREVIEW_COMPOSITE", L"Preview"}},
      {LegendGroupId, {L"IDC_STATIC_LEGEND", L"Preview Legend"}},
      {PaperBorderLegendId, {L"IDC_STATIC_PAPER_BORDER", L"Paper border"}},
      {BlankAreaLegendId, {L"IDC_STATIC_NON_FILLIN_AREA", L"Blank area"}},
      {OutsidePaperLegendId, {L"IDC_STATIC_OUTSIDE_PAPER", L"Outside the paper"}},
      {Platform::Ui::DialogResult::Ok, {L"IDS_PRINT", L"Print"}},
      {Platform::Ui::DialogResult::Cancel, {L"IDS_CANCEL", L"Cancel"}},
  };
  for (const auto& [id, key] : texts) SetItemText(id, DialogText(key.first, key.second));
  // UpdatePreview and SaveChoices take position 1 for landscape, so these two must keep their
  // order.
  SetItemStrings(OrientationId, {DialogText(L"IDC_PRINT_DLG_PORTRAIT", L"Portrait"),
                                 DialogText(L"IDC_PRINT_DLG_LANDSCAPE", L"Landscape")});
  SelectItem(OrientationId, 0);
  // The selected position is stored directly as the subset value, so the strings must stand in the
  // order of the PrintSettings::Subset constants. The scaling and content lists below follow the
  // same rule with their own constants.
  SetItemStrings(SubsetId, {DialogText(L"IDS_ALL_PAGES_IN_RANGE", L"All pages in range"),
                            DialogText(L"IDS_ODD_PAGES_ONLY", L"Odd pages only"),
                            DialogText(L"IDS_EVEN_PAGES_ONLY", L"Even pages only")});
  SelectItem(SubsetId, PrintSettings::Subset::All);
  SetItemStrings(ScalingId, {DialogText(L"IDS_NONE", L"None"),
                             DialogText(L"IDS_FIT_TO_PRINTABLE_AREA", L"Fit to printable area")});
  SelectItem(ScalingId, PrintSettings::Scaling::Fit);
  SetItemStrings(ContentId, {DialogText(L"IDS_PRINT_DOCUMENT_ONLY", L"Document"),
                             DialogText(L"IDS_PRINT_DOCUMENT_AND_ANNOTATIONS", L"Document and markups"),
                             DialogText(L"IDS_PRINT_ANNOTATIONS_ONLY", L"Markups only")});
  SelectItem(ContentId, PrintSettings::Content::DocumentAndMarkups);

  std::vector<std::wstring> names;
  int chosen = 0;
  for (std::size_t i = 0; i < printers_.size(); ++i) {
    names.push_back(Common::Utf8ToWide(printers_[i].name));
    // With no default marked the first printer is chosen; with several marked, the last of them.
    if (printers_[i].isDefault) chosen = static_cast<int>(i);
  }
  SetItemStrings(PrinterId, names);
  if (!printers_.empty()) SelectItem(PrinterId, chosen);
  // Without a printer only a file can be printed to.
  if (printers_.empty()) {
    // Checked and disabled together, so the user can't return to a printer that does not exist.
    SetChecked(ToFileId, true);
    EnableItem(ToFileId, false);
    EnableItem(PrinterId, false);
  }
  FillPaper();
  SetItemText(CopiesId, L"1");
  // One copy disables the collate box. It is still checked below, so raising the number of copies
  // starts out collated.
  UpdateCollate();
  SetChecked(CollateId, true);
  SetChecked(AutoRotateId, true);
  SetChecked(PaperFromPageId, false);
  if (preview_) {
    // Inside the frame, below its caption and above the counter.
    const Math::RECT frame = ItemRect(PreviewFrameId);
    const Math::RECT counter = ItemRect(PageCounterId);
    const Math::RECT box{frame.left + 8, frame.top + 16, frame.right - 8, counter.top - 4};
    EmbedWindow(PreviewId, preview_->Window(), box);
    preview_->SetClientSize(
        Math::Point(static_cast<float>(box.right - box.left), static_cast<float>(box.bottom - box.top)));
  }
  // Goes before UpdatePreview because it decides whether the reverse box is enabled, which
  // UpdatePreview reads.
  ChooseRange(AllId);
  UpdatePreview();
  UpdateDialogFont();
}

// Sends the preview the placement, content and page direction. The page list goes separately, from
// ChooseRange and OnEditChanged.
void PrintDialog::UpdatePreview() {
  if (!preview_) return;
  View::PrintPlacement::Choice choice;
  const int paper = SelectedItem(PaperId);
  // With no paper selected, the choice keeps its own initial size.
  if (paper >= 0 && paper < static_cast<int>(paper_.size())) {
    // The queue gives hundredths of a millimetre.
    choice.paperWidth = static_cast<float>(paper_[static_cast<std::size_t>(paper)].width) / 10.0f;
    // The preview gets tenths of a millimetre: a length of 29700 from the queue becomes 2970.
    choice.paperLength = static_cast<float>(paper_[static_cast<std::size_t>(paper)].length) / 10.0f;
  }
  choice.landscape = SelectedItem(OrientationId) == 1;
  choice.paperFromPage = IsChecked(PaperFromPageId);
  choice.autoRotate = IsChecked(AutoRotateId);
  choice.fit = SelectedItem(ScalingId) == PrintSettings::Scaling::Fit;
  preview_->SetPlacement(choice);
  preview_->SetContent(SelectedItem(ContentId));
  // A checked but disabled box counts as not reversed. SaveChoices applies the same test, so the
  // preview and the settings agree.
  preview_->SetReversed(IsItemEnabled(ReverseId) && IsChecked(ReverseId));
}

// Called by the preview with a one-based position in print order, which differs from the page's
// place in the document. With the order {4, 2, 0}, position 1 is index 4 and, without a label,
// reads "5" Page 1 of 3.
void PrintDialog::UpdatePageCounter(int position) {
  // A call made while the constructor is still building the view would find the pointer unset.
  if (!preview_) return;
  // A list the job could not print: the preview is empty and says why.
  if (IsChecked(PagesId) && ParsePages(ItemText(PagesTextId), source_.pageCount).empty()) {
    SetItemText(PageCounterId, Dialogs::DialogText(L"IDS_INVALID_PAGE_RANGE", L"Invalid page range"));
    return;
  }
  const std::vector<int> order = preview_->PrintOrder();
  // Covers an empty order as well, and protects the index below.
  if (position < 1 || position > static_cast<int>(order.size())) {
    SetItemText(PageCounterId, L"");
    return;
  }
  const int index = order[static_cast<std::size_t>(position - 1)];
  std::wstring label = source_.label ? source_.label(index) : std::wstring();
  // A page without a label of its own shows its one-based number.
  if (label.empty()) label = std::to_wstring(index + 1);
  SetItemText(PageCounterId, L"\"" + label + L"\" " + Dialogs::DialogText(L"IDS_PAGE_", L"Page ") +
                                 std::to_wstring(position) + Dialogs::DialogText(L"IDS_OF", L" of ") +
                                 std::to_wstring(order.size()));
}

// Null when nothing is selected or there are no printers. The pointer leads into `printers_`, so
// it lasts only while that vector is unchanged.
const Platform::PrintServer::Destination* PrintDialog::SelectedPrinter() const {
  const int index = SelectedItem(PrinterId);
  return index >= 0 && index < static_cast<int>(printers_.size()) ? &printers_[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

// Rebuilds `paper_` and the list on screen together, in the same order: elsewhere the selected
// position is used as an index into `paper_`. A change of printer therefore also discards the
// earlier paper choice in favour of the new printer's default, or of the first size if that
// default is not listed.
void PrintDialog::FillPaper() {
  const Platform::PrintServer::Destination* printer = SelectedPrinter();
  // An empty destination has no media, so without a printer the common sizes are offered.
  paper_ = PaperOf(printer ? *printer : Platform::PrintServer::Destination{});
  SetItemText(StatusId, printer ? Common::Utf8ToWide(printer->info) : std::wstring());
  std::vector<std::wstring> labels;
  int chosen = 0;
  for (std::size_t i = 0; i < paper_.size(); ++i) {
    labels.push_back(Common::Utf8ToWide(paper_[i].label));
    if (printer && paper_[i].name == printer->defaultMedia) chosen = static_cast<int>(i);
  }
  SetItemStrings(PaperId, labels);
  if (!paper_.empty()) SelectItem(PaperId, chosen);
}

// Makes one range choice current: sets the four radio buttons, the page text, the page list and
// the preview's pages, then enables what applies to the result.
void PrintDialog::ChooseRange(int id) {
  // Set before the text is changed below: OnEditChanged ignores the page text unless Pages is
  // checked, so clearing the text for another range can't alter the list.
  for (int radio : {AllId, CurrentViewId, CurrentPageId, PagesId}) SetChecked(radio, radio == id);
  EnableItem(PagesTextId, id == PagesId);
  const int count = source_.pageCount;
  if (id == AllId) {
    settings_.pages.clear();
    for (int i = 0; i < count; ++i) settings_.pages.push_back(i);
    SetItemText(PagesTextId, L"");
  } else if (id == PagesId) {
    // An empty field starts with the whole document, for example 1-12 for twelve pages, so that
    // the choice is valid at once.
    if (ItemText(PagesTextId).empty() && count > 0) SetItemText(PagesTextId, L"1-" + std::to_wstring(count));
    // A text that does not parse leaves the earlier list in place.
    if (auto pages = ParsePages(ItemText(PagesTextId), count); !pages.empty()) settings_.pages = std::move(pages);
  } else {
    settings_.pages = {source_.currentPage};
    SetItemText(PagesTextId, L"");
  }
  // For a bad range the preview is emptied although `settings_.pages` still holds the earlier
  // list, so the user does not see pages that the text does not name.
  if (preview_)
    preview_->SetPages(id == PagesId && ParsePages(ItemText(PagesTextId), count).empty() ? std::vector<int>{}
                                                                                         : settings_.pages);
  // One page has no order and no odd or even half.
  const bool several = id != CurrentViewId && id != CurrentPageId && settings_.pages.size() != 1;
  EnableItem(ReverseId, several);
  EnableItem(SubsetId, several);
}

// Collating makes sense from two copies up: an empty field counts as 1 and disables the box, 3
// enables it. The box keeps its check mark while disabled.
void PrintDialog::UpdateCollate() {
  const std::wstring text = ItemText(CopiesId);
  int copies = 1;
  try {
    copies = text.empty() ? 1 : std::stoi(text);
  } catch (const std::exception&) {
    copies = 1;
  }
  EnableItem(CollateId, copies > 1);
}

// True means that the command was handled here, even when OK was refused.
bool PrintDialog::OnCommand(int id) {
  switch (id) {
    case AllId:
    case CurrentViewId:
    case CurrentPageId:
    case PagesId: ChooseRange(id); return true;
    case PrinterId:
      // The paper sizes depend on the printer, so they are refilled before the preview reads the
      // selected one.
      FillPaper();
      UpdatePreview();
      return true;
    case PaperFromPageId:
      // The size list is disabled while each PDF page decides its own paper, but its selection
      // stays and is still saved.
      EnableItem(PaperId, !IsChecked(PaperFromPageId));
      UpdatePreview();
      return true;
    case PaperId:
    case OrientationId:
    case ScalingId:
    case AutoRotateId:
    case ReverseId:
    case ContentId: UpdatePreview(); return true;
    case Platform::Ui::DialogResult::Ok:
      // A refused OK ends here: nothing is saved and the dialog stays open for the user to correct
      // the entry.
      if (!Validate()) return true;
      SaveChoices();
      EndDialog(Platform::Ui::DialogResult::Ok);
      return true;
    // Cancel comes this way, so SaveChoices does not run for it.
    default: return SkinDialog::OnCommand(id);
  }
}

void PrintDialog::OnEditChanged(int id) {
  if (id == CopiesId) UpdateCollate();
  if (id == PagesTextId && IsChecked(PagesId)) {
    // A text that is no list leaves the pages as they were.
    if (auto pages = ParsePages(ItemText(PagesTextId), source_.pageCount); !pages.empty()) {
      settings_.pages = std::move(pages);
      // The text can shrink to one page or grow again while it is edited, so both controls are set
      // anew. This must come before UpdatePreview, which reads whether the reverse box is enabled.
      EnableItem(ReverseId, settings_.pages.size() != 1);
      EnableItem(SubsetId, settings_.pages.size() != 1);
      if (preview_) preview_->SetPages(settings_.pages);
    } else if (preview_) {
      // The preview is emptied while the settings keep the last usable list; Validate refuses OK
      // until the text parses again.
      preview_->SetPages({});
    }
    UpdatePreview();
  }
}

// Checks the page range, then the copies, then the limit of the virtual printer, and stops at the
// first failure after telling the user. It changes neither the settings nor the controls.
bool PrintDialog::Validate() {
  if (IsChecked(PagesId) && ParsePages(ItemText(PagesTextId), source_.pageCount).empty()) {
    // The pages there are, so that the user sees what a page number may be.
    std::wstring text = Dialogs::DialogText(L"IDS_INVALID_PAGE_RANGE", L"Invalid page range");
    if (source_.pageCount > 0) text += L" (1-" + std::to_wstring(source_.pageCount) + L")";
    Message::Show(Common::kProductNameW, text, Message::Id::Ok, Message::Icon::Warning,
                  Dialogs::SkinDialog::MainWindow());
    return false;
  }
  std::wstring copies = ItemText(CopiesId);
  // Removing the zeros from this copy tests for an empty field and for zero at once: 00 becomes
  // empty and is refused, 10 becomes 1 and passes.
  std::erase(copies, L'0');
  if (copies.empty()) {
    Warn(L"IDS_COPIES_COUNT", L"Enter the number of copies.");
    return false;
  }
  const Platform::PrintServer::Destination* printer = SelectedPrinter();
  // Reads the field again because `copies` has lost its zeros, and 10 would pass as 1. The check
  // above has ruled out an empty text, on which std::stoi would throw. Printing to a file is
  // exempt from this limit.
  if (!IsChecked(ToFileId) && printer && printer->name == kVirtualPrinter && std::stoi(ItemText(CopiesId)) != 1) {
    Warn(L"IDS_MULTIPLE_COPIES", L"This printer prints one copy at a time.");
    return false;
  }
  return true;
}

// Copies the controls into `settings_`. Must run after Validate, which refuses an empty number of
// copies. The page list is not read here, as ChooseRange and OnEditChanged have already stored it.
void PrintDialog::SaveChoices() {
  // Without a selected printer the earlier name stays; the paper fields below do the same without
  // a selected size.
  if (const Platform::PrintServer::Destination* printer = SelectedPrinter()) settings_.printer = printer->name;
  const int paper = SelectedItem(PaperId);
  if (paper >= 0 && paper < static_cast<int>(paper_.size())) {
    const auto& media = paper_[static_cast<std::size_t>(paper)];
    settings_.paper = media.name;
    // Stored in the queue's hundredths of a millimetre, unlike the tenths sent to the preview.
    settings_.paperWidth = media.width;
    settings_.paperLength = media.length;
  }
  settings_.landscape = SelectedItem(OrientationId) == 1;
  settings_.copies = std::stoi(ItemText(CopiesId));
  settings_.collate = IsChecked(CollateId);
  // A disabled list may still show an earlier choice, such as even pages only, which could leave a
  // one-page job with nothing to print; it is saved as all pages instead.
  settings_.subset = IsItemEnabled(SubsetId) ? SelectedItem(SubsetId) : PrintSettings::Subset::All;
  settings_.reverse = IsItemEnabled(ReverseId) && IsChecked(ReverseId);
  settings_.scaling = SelectedItem(ScalingId);
  settings_.autoRotate = IsChecked(AutoRotateId);
  settings_.paperFromPage = IsChecked(PaperFromPageId);
  settings_.black = IsChecked(BlackId);
  settings_.content = SelectedItem(ContentId);
  settings_.toFile = IsChecked(ToFileId);
}

}  // namespace Printing
