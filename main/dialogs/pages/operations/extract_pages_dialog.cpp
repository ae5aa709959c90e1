#include "main/dialogs/pages/operations/extract_pages_dialog.h"

#include <algorithm>
#include <cwctype>
#include <system_error>

#include "common/files/file_tests.h"
#include "core/objects/base/pdf_core.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

constexpr int kExtractCaptionText = ExtractPagesDialog::TemplateId;

Platform::Ui::DialogTemplate ExtractTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 168;
  layout.controls = {
      {ExtractPagesDialog::GroupId, ControlKind::GroupBox, L"Output Settings", 5, 84, 209, 58},
      {ExtractPagesDialog::SameFolderId, ControlKind::RadioButton, L"Same folder as original", 12, 96, 190, 12},
      {ExtractPagesDialog::SpecificPathId, ControlKind::RadioButton, L"Specific file path:", 12, 110, 130, 12},
      {ExtractPagesDialog::BrowseId, ControlKind::PushButton, L"Browse", 154, 109, 50, 14},
      {ExtractPagesDialog::PathId, ControlKind::Static, L"", 12, 126, 196, 12},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"Extract", 98, 148, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 154, 148, 50, 14},
  };
  return layout;
}

std::wstring ExtractCaption() { return DialogTextById(kExtractCaptionText, L"Extract pages"); }

std::wstring LowerExtension(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

}  // namespace

ExtractPagesDialog::ExtractPagesDialog(const std::filesystem::path& documentPath, bool wwf, int pageCount,
                                       int currentPage, NextName nextName, Platform::Ui::Window* parent)
    : RangeDialogOwner(pageCount, currentPage, ExtractTemplate(), PagesRangeDialog::ListHintId, parent),
      wwf_(wwf),
      nextName_(std::move(nextName)) {
  const std::wstring base = DialogText(L"IDS_EXTRACT_PAGES_FILE_NAME", L"Extracted Document");
  const std::wstring name = nextName_ ? nextName_(base, false) : base + L" 1";
  try {
    const std::filesystem::path folder =
        documentPath.empty() ? Core::PDFCore::GetDocumentsFolder() : documentPath.parent_path();
    sameFolder_ = folder / Platform::ToPath(name + L"." + Extension());
  } catch (const std::exception&) {
    sameFolder_.clear();
  }
}

void ExtractPagesDialog::OnInitDialog() {
  RangeDialogOwner::OnInitDialog();
  SetCaption(ExtractCaption());
  SetItemText(GroupId, DialogText(L"ID_OUTPUT_SETTINGS", L"Output Settings"));
  SetItemText(SameFolderId, DialogText(L"ID_STR_SAME_FOLDER", L"Same folder as original"));
  SetItemText(SpecificPathId, DialogText(L"IDS_SPECIFIC_FILE_PATH", L"Specific file path:"));
  SetItemText(BrowseId, DialogText(L"IDS_BROWSE", L"Browse"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_EXTRACT_PAGES_OK_BUTTON", L"Extract"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  SetChecked(specific_.empty() ? SameFolderId : SpecificPathId, true);
  ShowTarget();
  CreateRangeControl(0, 0, false);
  UpdateDialogFont();
}

void ExtractPagesDialog::ShowTarget() {
  const bool specific = IsChecked(SpecificPathId);
  SetItemText(PathId, Platform::FromPath(specific ? specific_ : sameFolder_));
  EnableItem(BrowseId, specific);
  EnableItem(Platform::Ui::DialogResult::Ok, !specific || !specific_.empty());
}

void ExtractPagesDialog::Browse() {
  Platform::Ui::FileDialogRequest request;
  request.save = true;
  const std::filesystem::path start = IsChecked(SameFolderId) || specific_.empty() ? sameFolder_ : specific_;
  request.folder = start.parent_path();
  request.fileName = Platform::FromPath(start.filename());
  request.filters = {{wwf_ ? L"WWF Files" : L"PDF Files", L"*." + Extension()}};
  // OK asks about an existing file instead.
  request.acceptName = [](const std::filesystem::path&, int) { return true; };
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request);
  if (result.accepted && !result.paths.empty() && !result.paths.front().empty()) {
    std::filesystem::path chosen = result.paths.front();
    if (LowerExtension(Platform::FromPath(chosen.extension())) != L"." + Extension())
      chosen.replace_extension(Extension());
    specific_ = chosen;
  }
  ShowTarget();
}

bool ExtractPagesDialog::OnCommand(int id) {
  if (id == SameFolderId || id == SpecificPathId) {
    ShowTarget();
    return true;
  }
  if (id == BrowseId) {
    Browse();
    return true;
  }
  if (id != Platform::Ui::DialogResult::Ok) return RangeDialogOwner::OnCommand(id);
  if (!IsValidSelection(GetPageRange(), true)) {
    ShowPageWarning(ExtractCaption(), L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", this);
    return true;
  }
  const bool sameFolder = IsChecked(SameFolderId);
  target_ = sameFolder ? sameFolder_ : specific_;
  std::error_code error;
  if (std::filesystem::exists(target_, error)) {
    Message::Buttons buttons;
    Message::MakeButtons(Message::MakeButtons(buttons, Message::Id::Yes), Message::Id::No);
    const std::wstring text = Platform::FromPath(target_) + L" " +
                              DialogText(L"ID_ALREADY_EXISTS_REPLACE", L"already exists. Do you want to replace it?");
    if (Message::ShowButtons(ExtractCaption(), text, buttons, Message::Icon::Question, this) != Message::Id::Yes)
      return true;
    if (Common::IsFileWriteLocked(Platform::FromPath(target_))) {
      const std::wstring locked =
          DialogText(L"IDS_DEST_FILE_LOCKED", L"Destination file is locked. Do you want to specify another file name?");
      if (Message::ShowButtons(ExtractCaption(), locked, buttons, Message::Icon::Warning, MainWindow()) ==
          Message::Id::Yes)
        return true;
      EndDialog(Platform::Ui::DialogResult::Ok);
      return true;
    }
  }
  if (sameFolder && nextName_) nextName_(DialogText(L"IDS_EXTRACT_PAGES_FILE_NAME", L"Extracted Document"), true);
  EndDialog(Platform::Ui::DialogResult::Ok);
  return true;
}

}  // namespace Dialogs
