/*
 * Turns a number of pages per file, or a typed text of ranges, into one list of zero-based page
 * indices for each output file, and settles the folder and the first label number with them. Two
 * pairs of check boxes work as either-or choices, and UpdateMode and UpdateOutput enable the
 * fields that go with the one made. On OK the parts are built first and the folder is tested next;
 * when both succeed, the start number is read and the dialog ends, otherwise it stays open.
 */
#include "main/dialogs/pages/operations/split_document_dialog.h"

#include <algorithm>

#include "common/files/file_tests.h"
#include "common/page_number_list.h"
#include "main/controls/fields/choice_group.h"
#include "main/controls/fields/digits_filter.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate SplitTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 196;
  layout.controls = {
      {SplitDocumentDialog::ModeGroupId, ControlKind::GroupBox, L"Split Document", 5, 5, 209, 74},
      {SplitDocumentDialog::FixedId, ControlKind::CheckBox, L"Into files of", 12, 18, 70, 12},
      {SplitDocumentDialog::PagesPerFileId, ControlKind::Edit, L"1", 84, 17, 30, 13},
      {SplitDocumentDialog::PagesLabelId, ControlKind::Static, L"pages", 118, 19, 40, 10},
      {SplitDocumentDialog::RangeId, ControlKind::CheckBox, L"By page range", 12, 34, 70, 12},
      {SplitDocumentDialog::RangeTextId, ControlKind::Edit, L"", 84, 33, 120, 13},
      {SplitDocumentDialog::HintId, ControlKind::Static, L"", 12, 50, 196, 24},
      {SplitDocumentDialog::OutputGroupId, ControlKind::GroupBox, L"Output Settings", 5, 84, 209, 62},
      {SplitDocumentDialog::SameFolderId, ControlKind::CheckBox, L"Same folder as original", 12, 96, 190, 12},
      {SplitDocumentDialog::SpecificFolderId, ControlKind::CheckBox, L"Specific folder", 12, 110, 130, 12},
      {SplitDocumentDialog::BrowseId, ControlKind::PushButton, L"Browse", 154, 109, 50, 14},
      {SplitDocumentDialog::FolderId, ControlKind::Static, L"", 12, 128, 196, 12},
      {SplitDocumentDialog::StartLabelId, ControlKind::Static, L"File label starting at number:", 5, 154, 120, 10},
      {SplitDocumentDialog::StartNumberId, ControlKind::Edit, L"1", 128, 152, 40, 13},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 98, 176, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 154, 176, 50, 14},
  };
  return layout;
}

std::wstring SplitCaption() { return DialogText(L"IDD_SPLIT_DOCUMENT_DIALOG", L"Split PDF"); }

// Takes one to nine decimal digits and nothing else, which std::stoll can always convert. A
// refused text leaves `value` as it was.
bool ReadSplitNumber(const std::wstring& text, long long& value) {
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return false;
  value = std::stoll(text);
  return true;
}

}  // namespace

SplitDocumentDialog::SplitDocumentDialog(int pageCount, std::filesystem::path sameFolder, Platform::Ui::Window* parent)
    : SkinDialog(SplitTemplate(), parent), pageCount_(std::max(pageCount, 0)), sameFolder_(std::move(sameFolder)) {
  SetItemFilter(PagesPerFileId, Controls::DigitsFilter());
  SetItemFilter(StartNumberId, Controls::DigitsFilter());
  SetItemLimit(StartNumberId, 8);
  SetItemFilter(RangeTextId, rangeEdit_.Filter());
}

void SplitDocumentDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(SplitCaption());
  SetItemText(ModeGroupId, DialogText(L"IDC_SPLIT_DOC_SPLIT_DOC_TEXT", L"Split Document"));
  SetItemText(FixedId, DialogText(L"IDC_SPLIT_DOC_INTO_FILES_OF", L"Into files of"));
  SetItemText(PagesLabelId, DialogText(L"IDC_SPLIT_DOC_PAGES", L"pages"));
  SetItemText(RangeId, DialogText(L"IDC_SPLIT_DOC_BY_PAGE_RANGE", L"By page range"));
  SetItemText(HintId, DialogText(L"IDC_SPLIT_DOC_RANGE_COMMENTS",
                                 L"Type page number or/and page ranges separated by commas. Semicolon to separate "
                                 L"files. For example, type 1,4-6;8-9"));
  SetItemText(OutputGroupId, DialogText(L"ID_OUTPUT_SETTINGS", L"Output Settings"));
  SetItemText(SameFolderId, DialogText(L"ID_STR_SAME_FOLDER", L"Same folder as original"));
  SetItemText(SpecificFolderId, DialogText(L"ID_BATCHDLG_STR_SPESIAL_FOLDER", L"Specific folder"));
  SetItemText(BrowseId, DialogText(L"IDS_BROWSE", L"Browse"));
  SetItemText(StartLabelId, DialogText(L"IDC_SPLIT_DOC_STARTING_NUMBER", L"File label starting at number:"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  // The boxes are checked before UpdateMode and UpdateOutput run, because these read them to
  // decide what to enable.
  SetChecked(FixedId, true);
  UpdateMode();
  SetChecked(SameFolderId, true);
  UpdateOutput();
  UpdateDialogFont();
}

void SplitDocumentDialog::UpdateMode() {
  // The range choice is taken as the opposite of this box, which holds as long as exactly one of
  // the two is checked.
  const bool fixed = IsChecked(FixedId);
  EnableItem(PagesPerFileId, fixed);
  EnableItem(PagesLabelId, fixed);
  EnableItem(RangeTextId, !fixed);
}

void SplitDocumentDialog::UpdateOutput() {
  const bool specific = IsChecked(SpecificFolderId);
  // The picked folder is kept apart from the original's, so switching to "Same folder as original"
  // and back shows it again.
  SetItemText(FolderId, Platform::FromPath(specific ? specific_ : sameFolder_));
  EnableItem(BrowseId, specific);
  // OK stays disabled while "Specific folder" is chosen and no folder has been picked.
  EnableItem(Platform::Ui::DialogResult::Ok, !specific || !specific_.empty());
}

bool SplitDocumentDialog::BrowseForFolder(std::filesystem::path& folder) {
  Platform::Ui::FileDialogRequest request;
  request.pickFolder = true;
  request.title = DialogText(L"IDS_CHOOSE_FOLDER", L"Please, choose the folder...");
  request.folder = folder;
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, this);
  // `folder` changes only when a path was really picked; after a cancel the caller still has its
  // former one.
  if (!result.accepted || result.paths.empty() || result.paths.front().empty()) return false;
  folder = result.paths.front();
  return true;
}

// Cuts the document into runs of equal length, the last one shorter when the pages do not divide
// evenly: 10 pages by 4 give the indices 0-3, 4-7 and 8-9. A size above the page count gives one
// part with the whole document.
bool SplitDocumentDialog::BuildFixedParts(const std::wstring& perFile, int pageCount,
                                          std::vector<std::vector<unsigned>>& parts) {
  long long size = 0;
  // A size of 0 has to be refused, as the loop below would never advance.
  if (!ReadSplitNumber(perFile, size) || size < 1) return false;
  // Counted in 64 bits, so that start + size cannot overflow before it is cut down to the last
  // page.
  for (long long start = 0; start < pageCount; start += size) {
    Common::NumberList list;
    Common::AppendNumberRange(list, static_cast<std::uint32_t>(start),
                              static_cast<std::uint32_t>(std::min<long long>(start + size - 1, pageCount - 1)));
    parts.emplace_back(list.begin(), list.end());
  }
  return true;
}

// Each stretch between semicolons becomes one file: "1,4-6;8-9" gives the indices 0, 3, 4, 5 for
// the first and 7, 8 for the second. The parts are not compared with each other, so a page may go
// into several files.
bool SplitDocumentDialog::BuildRangeParts(const std::wstring& ranges, int pageCount,
                                          std::vector<std::vector<unsigned>>& parts) {
  if (ranges.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = ranges.find(L';', start);
    const Common::NumberList list =
        Common::ParseNumberList(ranges.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start),
                                static_cast<std::uint32_t>(pageCount));
    // One stretch that yields no pages refuses the whole text, and the parts built before it are
    // dropped so that no half result is left.
    if (list.empty()) {
      parts.clear();
      return false;
    }
    parts.emplace_back(list.begin(), list.end());
    if (end == std::wstring::npos) return true;
    // After a semicolon at the very end, `start` equals the text's length, which substr accepts
    // and answers with an empty string.
    start = end + 1;
  }
}

bool SplitDocumentDialog::ValidateParts() {
  // An earlier OK may have built its parts and then stopped at the folder question. The builders
  // append, so the old parts must go first.
  parts_.clear();
  const bool built = IsChecked(FixedId) ? BuildFixedParts(ItemText(PagesPerFileId), pageCount_, parts_)
                                        : BuildRangeParts(ItemText(RangeTextId), pageCount_, parts_);
  if (!built) ShowPageWarning(SplitCaption(), L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", this);
  return built;
}

bool SplitDocumentDialog::CheckOutputFolder() {
  // A copy, so a folder picked in the loop below replaces the output folder alone and not the
  // choice shown in the dialog.
  output_ = IsChecked(SameFolderId) ? sameFolder_ : specific_;
  // Only the locked state holds the user here; any other result of the test lets the folder pass.
  while (Common::GetFolderWriteState(Platform::FromPath(output_)) == Common::FileUseState::Locked) {
    Message::Buttons buttons;
    Message::MakeButtons(Message::MakeButtons(buttons, Message::Id::Yes), Message::Id::No);
    const std::wstring text = DialogText(L"IDS_DEST_FOLDER_LOCKED",
                                         L"Destination folder is locked. Do you want to specify another folder name?");
    if (Message::ShowButtons(SplitCaption(), text, buttons, Message::Icon::Question, this) != Message::Id::Yes)
      return false;
    // The result is not looked at: after a cancel the same folder is tested again and, if still
    // locked, the question returns. Answering anything but Yes is the way out.
    BrowseForFolder(output_);
  }
  return true;
}

void SplitDocumentDialog::ReadStartNumber() {
  long long value = 0;
  // A refused text keeps the number held so far, and a 0 becomes 1 on the next line.
  if (ReadSplitNumber(ItemText(StartNumberId), value)) startNumber_ = static_cast<unsigned>(value);
  if (startNumber_ == 0) startNumber_ = 1;
}

bool SplitDocumentDialog::OnCommand(int id) {
  switch (id) {
    case FixedId:
    case RangeId:
      // Has to come before UpdateMode, which reads the boxes this call sets.
      Controls::SelectChoice(*this, {FixedId, RangeId}, id);
      UpdateMode();
      return true;
    case SameFolderId:
    case SpecificFolderId:
      Controls::SelectChoice(*this, {SameFolderId, SpecificFolderId}, id);
      UpdateOutput();
      return true;
    case BrowseId:
      // A cancel needs no handling, as the folder picked earlier is kept and UpdateOutput shows it
      // again.
      BrowseForFolder(specific_);
      UpdateOutput();
      return true;
    case Platform::Ui::DialogResult::Ok:
      if (ValidateParts() && CheckOutputFolder()) {
        ReadStartNumber();
        EndDialog(Platform::Ui::DialogResult::Ok);
      }
      return true;
    default: return SkinDialog::OnCommand(id);
  }
}

}  // namespace Dialogs
