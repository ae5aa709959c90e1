#include "main/dialogs/pages/operations/insert_pages_dialog.h"

#include <algorithm>
#include <cwctype>

#include "common/dialogs/filter_builder.h"
#include "common/page_number_list.h"
#include "core/document/document/document.h"
#include "main/command/command_ids.h"
#include "main/controls/fields/choice_group.h"
#include "main/controls/fields/digits_filter.h"
#include "main/dialogs/files/file_filters.h"
#include "main/dialogs/files/is_pdf_file_name.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/pages/operations/pages_range_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate InsertTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 229;
  layout.height = 260;
  layout.controls = {
      {InsertPagesDialog::SourceGroupId, ControlKind::GroupBox, L"Source", 5, 5, 219, 76},
      {InsertPagesDialog::BlankId, ControlKind::CheckBox, L"Blank page", 12, 18, 70, 12},
      {InsertPagesDialog::BlankCountId, ControlKind::Edit, L"1", 84, 17, 30, 13},
      {InsertPagesDialog::FromFileId, ControlKind::CheckBox, L"From file:", 12, 34, 70, 12},
      {InsertPagesDialog::FileTextId, ControlKind::Edit, L"", 84, 33, 80, 13},
      {InsertPagesDialog::BrowseId, ControlKind::PushButton, L"Browse", 168, 32, 50, 14},
      {InsertPagesDialog::DuplicateId, ControlKind::CheckBox, L"Duplicate pages", 12, 52, 120, 12},
      {InsertPagesDialog::RangeGroupId, ControlKind::GroupBox, L"Range", 5, 86, 219, 66},
      {InsertPagesDialog::AllPagesId, ControlKind::CheckBox, L"All pages", 12, 98, 100, 12},
      {InsertPagesDialog::RangeChoiceId, ControlKind::CheckBox, L"Page range:", 12, 114, 70, 12},
      {InsertPagesDialog::RangeTextId, ControlKind::Edit, L"", 84, 113, 134, 13},
      {InsertPagesDialog::HintId, ControlKind::Static, L"", 12, 130, 206, 18},
      {InsertPagesDialog::PlaceGroupId, ControlKind::GroupBox, L"Place at", 5, 156, 219, 78},
      {InsertPagesDialog::LocationLabelId, ControlKind::Static, L"Location:", 12, 170, 40, 10},
      {InsertPagesDialog::LocationId, ControlKind::DropDownList, L"", 54, 168, 60, 40},
      {InsertPagesDialog::CurrentPageId, ControlKind::CheckBox, L"Current page", 12, 186, 90, 12},
      {InsertPagesDialog::FirstPageId, ControlKind::CheckBox, L"First page", 12, 200, 90, 12},
      {InsertPagesDialog::LastPageId, ControlKind::CheckBox, L"Last page", 110, 186, 90, 12},
      {InsertPagesDialog::PageChoiceId, ControlKind::CheckBox, L"Page :", 110, 200, 50, 12},
      {InsertPagesDialog::PageNumberId, ControlKind::Edit, L"", 162, 199, 40, 13},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"Insert", 118, 240, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 174, 240, 50, 14},
  };
  return layout;
}

std::wstring InsertCaption() { return CommandShortText(CommandId::kInsertPage, L"Insert"); }

std::wstring LowerText(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

bool ReadInsertNumber(const std::wstring& text, long long& value) {
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return false;
  value = std::stoll(text);
  return true;
}

}  // namespace

InsertPagesDialog::InsertPagesDialog(int pageCount, int currentPage, std::shared_ptr<Core::Document> current,
                                     Services services, Platform::Ui::Window* parent)
    : SkinDialog(InsertTemplate(), parent),
      pageCount_(std::max(pageCount, 0)),
      currentPage_(currentPage),
      current_(std::move(current)),
      services_(std::move(services)) {
  SetItemFilter(BlankCountId, Controls::DigitsFilter());
  SetItemLimit(BlankCountId, 3);
  SetItemFilter(PageNumberId, Controls::DigitsFilter());
  SetItemLimit(PageNumberId, 7);
  SetItemFilter(RangeTextId, rangeEdit_.Filter());
}

std::optional<std::filesystem::path> InsertPagesDialog::TypedPath() const {
  if (!IsChecked(FromFileId)) return std::nullopt;
  const std::wstring text = ItemText(FileTextId);
  if (text.empty() || text == DialogText(L"IDS_CHOOSE_DOCUMENT", L"Choose the document...")) return std::nullopt;
  if (source_ && text == source_->GetFileName()) return std::nullopt;
  return Platform::ToPath(text);
}

void InsertPagesDialog::OnEditChanged(int id) {
  // "Insert" takes a typed path as it stands.
  if (id == FileTextId && TypedPath()) EnableItem(Platform::Ui::DialogResult::Ok, true);
}

void InsertPagesDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(InsertCaption());
  SetItemText(SourceGroupId, DialogText(L"IDC_PRINT_DLG_SOURCE", L"Source"));
  SetItemText(BlankId, DialogText(L"IDC_FROM_BLANC_COUNT", L"Blank page"));
  SetItemText(FromFileId, DialogText(L"IDS_FROM_FILE", L"From file") + L":");
  SetItemText(BrowseId, DialogText(L"IDS_BROWSE", L"Browse"));
  SetItemText(DuplicateId, DialogText(L"IDS_DUBLICATE_PAGE", L"Duplicate pages"));
  SetItemText(RangeGroupId, DialogText(L"IDS_RANGE", L"Range"));
  SetItemText(AllPagesId, DialogText(L"IDS_ALL_PAGES", L"All pages"));
  SetItemText(RangeChoiceId, DialogText(L"IDS_PAGE_RANGE", L"Page range") + L":");
  SetItemWrapped(HintId);
  SetItemText(HintId, DialogTextById(PagesRangeDialog::ListHintId,
                                     L"Type page numbers or/and page ranges separated by commas. For example, type "
                                     L"1, 5-12"));
  SetItemText(PlaceGroupId, DialogText(L"IDS_PLACE_AT", L"Place at"));
  SetItemText(LocationLabelId, DialogText(L"IDS_LOCATION", L"Location") + L":");
  SetItemStrings(LocationId, {DialogText(L"IDS_BEFORE", L"Before"), DialogText(L"IDS_AFTER", L"After")});
  SelectItem(LocationId, kAfter);
  SetItemText(CurrentPageId, DialogText(L"IDS_CURRENT_PAGE", L"Current page"));
  SetItemText(FirstPageId, DialogText(L"IDS_FIRST_PAGE", L"First page"));
  SetItemText(LastPageId, DialogText(L"IDS_LAST_PAGE", L"Last page"));
  SetItemText(PageChoiceId, DialogText(L"IDS_PAGE_", L"Page ") + L":");
  SetItemText(Platform::Ui::DialogResult::Ok, InsertCaption());
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  SetChecked(BlankId, true);
  SetItemText(BlankCountId, L"1");
  SetChecked(AllPagesId, true);
  SetChecked(CurrentPageId, true);
  SetItemText(PageNumberId, L"");
  EnableItem(PageNumberId, false);
  Refresh();
  UpdateDialogFont();
}

int InsertPagesDialog::SourcePageCount() const {
  const std::shared_ptr<Core::Document>& source = duplicate_ ? current_ : source_;
  return source ? source->GetPageCount() : 0;
}

void InsertPagesDialog::RefreshRangeText() {
  const bool choices = IsItemEnabled(AllPagesId);
  const bool range = choices && IsChecked(RangeChoiceId);
  EnableItem(RangeTextId, range);
  SetItemText(RangeTextId, range ? L"1-" + std::to_wstring(SourcePageCount()) : L"");
}

void InsertPagesDialog::Refresh() {
  const bool blank = IsChecked(BlankId), fromFile = IsChecked(FromFileId), duplicate = IsChecked(DuplicateId);
  EnableItem(BlankCountId, blank);
  if (!blank) {
    SetItemText(BlankCountId, L"");
  } else if (ItemText(BlankCountId).empty()) {
    SetItemText(BlankCountId, L"1");
  }
  EnableItem(FileTextId, fromFile);
  EnableItem(BrowseId, fromFile);
  SetItemText(FileTextId, fromFile && source_ ? source_->GetFileName()
                                              : DialogText(L"IDS_CHOOSE_DOCUMENT", L"Choose the document..."));
  const bool choices = (fromFile && source_) || duplicate;
  EnableItem(AllPagesId, choices);
  EnableItem(RangeChoiceId, choices);
  RefreshRangeText();
  EnableItem(Platform::Ui::DialogResult::Ok, blank || source_ || duplicate);
}

std::optional<std::filesystem::path> InsertPagesDialog::SourceFileOf(const std::filesystem::path& chosen) const {
  const std::wstring extension = LowerText(Platform::FromPath(chosen.extension()));
  if (extension == L".wwf") return std::nullopt;
  if (IsPdfFileName(chosen)) return chosen;
  return services_.convert ? services_.convert(chosen) : std::nullopt;
}

void InsertPagesDialog::OpenSource(const std::filesystem::path& chosen) {
  const std::optional<std::filesystem::path> file = SourceFileOf(chosen);
  if (!file) return;
  source_ = services_.open ? services_.open(*file) : nullptr;
  Refresh();
}

void InsertPagesDialog::Browse() {
  const Common::FilterBuilder::DescriptionMap types{{0, DialogText(L"IDF_ALL_SUPPORTED", L"All Supported Formats")},
                                                    {1, DialogText(L"IDF_PDF", L"PDF files")},
                                                    {4, DialogText(L"IDF_MSW", L"MS Word Document")},
                                                    {8, DialogText(L"IDF_MSE", L"MS Excel Workbook")},
                                                    {16, DialogText(L"IDF_MSPP", L"MS Power Point Presentation")},
                                                    {64, DialogText(L"IDF_PNG", L"PNG image")},
                                                    {128, DialogText(L"IDF_JPEG", L"JPEG image")},
                                                    {256, DialogText(L"IDF_GIF", L"GIF image")},
                                                    {512, DialogText(L"IDF_BITMAP", L"Bitmap image")},
                                                    {2048, DialogText(L"IDF_TEXT", L"Text Files")},
                                                    {8192, DialogText(L"IDF_COMICBOOK", L"ComicBook Files")}};
  Platform::Ui::FileDialogRequest request;
  request.title = DialogText(L"IDS_CHOOSE_DOCUMENT", L"Choose the document...");
  request.filters = SplitFilterList(Common::FilterBuilder::Build(types, false));
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, this);
  if (!result.accepted || result.paths.empty() || result.paths.front().empty()) return;
  OpenSource(result.paths.front());
}

bool InsertPagesDialog::BuildPageList() {
  pages_.clear();
  if (IsItemEnabled(BlankCountId)) {
    long long count = 0;
    if (!ReadInsertNumber(ItemText(BlankCountId), count) || count < 1) return false;
    pages_.assign(static_cast<std::size_t>(count), 0u);
  } else if (IsItemEnabled(AllPagesId) && IsChecked(AllPagesId)) {
    for (int page = 0; page < SourcePageCount(); ++page) pages_.push_back(static_cast<unsigned>(page));
  } else if (IsItemEnabled(RangeTextId)) {
    const Common::NumberList list =
        Common::ParseNumberList(ItemText(RangeTextId), static_cast<std::uint32_t>(SourcePageCount()));
    pages_.assign(list.begin(), list.end());
  }
  return !pages_.empty();
}

bool InsertPagesDialog::ComputeInsertAfter() {
  if (IsChecked(FirstPageId)) {
    insertAfter_ = 0;
  } else if (IsChecked(LastPageId)) {
    insertAfter_ = pageCount_ - 1;
  } else if (IsChecked(PageChoiceId)) {
    long long number = 0;
    if (!ReadInsertNumber(ItemText(PageNumberId), number) || number < 1 || number > pageCount_) return false;
    insertAfter_ = static_cast<int>(number) - 1;
  } else {
    insertAfter_ = currentPage_;
  }
  if (SelectedItem(LocationId) == kBefore) --insertAfter_;
  return true;
}

bool InsertPagesDialog::OnCommand(int id) {
  if (id == BlankId || id == FromFileId || id == DuplicateId)
    Controls::SelectChoice(*this, {BlankId, FromFileId, DuplicateId}, id);
  if (id == AllPagesId || id == RangeChoiceId) Controls::SelectChoice(*this, {AllPagesId, RangeChoiceId}, id);
  if (id >= CurrentPageId && id <= PageChoiceId)
    Controls::SelectChoice(*this, {CurrentPageId, FirstPageId, LastPageId, PageChoiceId}, id);
  switch (id) {
    case BlankId:
      blank_ = true;
      duplicate_ = false;
      source_.reset();
      Refresh();
      return true;
    case FromFileId:
      blank_ = false;
      duplicate_ = false;
      Refresh();
      return true;
    case DuplicateId:
      blank_ = false;
      duplicate_ = true;
      source_.reset();
      Refresh();
      return true;
    case AllPagesId:
    case RangeChoiceId: RefreshRangeText(); return true;
    case CurrentPageId:
    case FirstPageId:
    case LastPageId:
    case PageChoiceId:
      EnableItem(PageNumberId, id == PageChoiceId);
      SetItemText(PageNumberId, id == PageChoiceId ? L"1" : L"");
      return true;
    case BrowseId: Browse(); return true;
    case Platform::Ui::DialogResult::Ok:
      if (const std::optional<std::filesystem::path> typed = TypedPath()) {
        OpenSource(*typed);
        // A file that does not open leaves the dialog as it was, "Insert" disabled.
        if (!source_) return true;
      }
      break;
    default: return SkinDialog::OnCommand(id);
  }
  if (!BuildPageList()) {
    ShowPageWarning(InsertCaption(), L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", this);
    return true;
  }
  if (!ComputeInsertAfter()) {
    // The pages there are, so that the user sees what a page number may be.
    Message::Show(InsertCaption(),
                  DialogText(L"IDS_ENTER_CORRECT_LOCATION", L"Enter correct location, please") + L" (1-" +
                      std::to_wstring(pageCount_) + L")",
                  Message::Id::Ok, Message::Icon::Warning, this);
    return true;
  }
  if (IsChecked(BlankId)) {
    source_ = services_.open && !services_.emptyTemplate.empty() ? services_.open(services_.emptyTemplate) : nullptr;
    if (source_) EndDialog(Platform::Ui::DialogResult::Ok);
    return true;
  }
  if (!duplicate_) {
    if (source_) EndDialog(Platform::Ui::DialogResult::Ok);
    return true;
  }
  if (!current_) return true;
  if (services_.pageModified && std::any_of(pages_.begin(), pages_.end(), services_.pageModified)) {
    Message::Buttons buttons;
    buttons.Add(CommandShortText(CommandId::kSaveFile, L"Save"), Message::Id::Yes);
    buttons.Add(CommandShortText(CommandId::kSaveFileAs, L"Save As"), Message::Id::Ok);
    buttons.Add(DialogText(L"IDS_CANCEL", L"Cancel"), Message::Id::Cancel);
    const std::wstring text =
        DialogText(L"IDS_DUBLICATE_PAGES",
                   L"Changes have been made in this page range. You need to save the changes before insertion");
    const int answer = Message::ShowButtons(InsertCaption(), text, buttons, Message::Icon::Warning, this);
    if (answer != Message::Id::Yes && answer != Message::Id::Ok) return true;
    if (services_.runCommand)
      services_.runCommand(answer == Message::Id::Yes ? CommandId::kSaveFile : CommandId::kSaveFileAs);
  }
  EndDialog(Platform::Ui::DialogResult::Ok);
  return true;
}

}  // namespace Dialogs
