/*
 * Runs the custom stamp dialog from import to finished stamp. Import opens a PDF or WWF file
 * directly and sends other files through the converter first; the opened document is held in
 * icon_, which together with the name decides whether OK is enabled. OK builds a new document from
 * the blank template, moves the chosen page into it and hands it to the shared stamp record. An
 * unset service counts as a cancelled, refused or failed step, or as a silent report.
 */
#include "main/dialogs/stamps/custom_stamp_dialog.h"

#include <algorithm>
#include <cwctype>
#include <exception>
#include <system_error>
#include <vector>

#include "common/temp_files.h"
#include "core/document/document/document.h"
#include "core/page/render/insert_page_context.h"
#include "main/controls/stamps/stamp_info.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

namespace Result = Platform::Ui::DialogResult;

Platform::Ui::DialogTemplate StampTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.title = L"Custom Stamp Dialog";
  layout.width = 259;
  layout.height = 106;
  // Right edges meet at 252, seven units short of the width 259: 70 + 182 for the name field, 202
  // + 50 for the buttons. The bottom row ends at 85 + 14 = 99, again seven short of the height.
  layout.controls = {
      {CustomStampDialog::kNameLabel, ControlKind::Static, L"Stamp Name:", 7, 9, 60, 10},
      {CustomStampDialog::kName, ControlKind::Edit, L"", 70, 7, 182, 14},
      {CustomStampDialog::kFileLabel, ControlKind::Static, L"Stamp File:", 7, 30, 60, 10},
      {CustomStampDialog::kFile, ControlKind::Edit, L"", 70, 28, 128, 14},
      {CustomStampDialog::kImport, ControlKind::PushButton, L"Import...", 202, 28, 50, 14},
      {CustomStampDialog::kPageLabel, ControlKind::Static, L"Page to Use:", 7, 51, 60, 10},
      {CustomStampDialog::kPage, ControlKind::Edit, L"1", 70, 49, 40, 14},
      {Result::Ok, ControlKind::DefaultPushButton, L"OK", 148, 85, 50, 14},
      {Result::Cancel, ControlKind::PushButton, L"Cancel", 202, 85, 50, 14},
  };
  return layout;
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

}  // namespace

CustomStampDialog::CustomStampDialog(std::shared_ptr<Controls::StampInfoCustom> stamp, Services services,
                                     Platform::Ui::Window* parent)
    : SkinDialog(StampTemplate(), parent), stamp_(std::move(stamp)), services_(std::move(services)) {}

CustomStampDialog::~CustomStampDialog() = default;

int CustomStampDialog::GetPageCount() const { return icon_ ? icon_->GetPageCount() : 0; }

void CustomStampDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogText(L"IDD_CUSTOM_STAMP_DIALOG", L"Custom Stamp Dialog"));
  SetItemText(kNameLabel, DialogText(L"IDS_STAMP_NAME", L"Stamp Name:"));
  SetItemText(kFileLabel, DialogText(L"IDS_STAMP_ICON_FILE", L"Stamp File:"));
  SetItemText(kImport, DialogText(L"IDC_STAMP_IMPORT_BUTTON", L"Import..."));
  SetItemText(kPageLabel, DialogText(L"IDS_STAMP_PAGE_NO", L"Page to Use:"));
  SetItemText(Result::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Result::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  // The path field shows the import; the page field takes digits only.
  Platform::Ui::EditFilter none;
  none.onChar = [](char32_t, const Platform::Ui::EditState&) { return false; };
  SetItemFilter(kFile, none);
  Platform::Ui::EditFilter digits;
  // Backspace (8) and Enter (13) arrive as characters too, so they must pass along with the
  // digits.
  digits.onChar = [](char32_t c, const Platform::Ui::EditState&) {
    return c == 8 || c == 13 || (c >= '0' && c <= '9');
  };
  SetItemFilter(kPage, digits);
  EnableItem(Result::Ok, false);
  EnablePageChoice(false, 1);
  UpdateDialogFont();
}

// OK reaches the base class only after OnOK has stored the stamp; otherwise the command is
// reported as handled and the dialog stays open.
bool CustomStampDialog::OnCommand(int id) {
  if (id == kImport) {
    OnImport();
    return true;
  }
  if (id == Result::Ok) {
    if (OnOK()) return SkinDialog::OnCommand(id);
    return true;
  }
  return SkinDialog::OnCommand(id);
}

void CustomStampDialog::OnEditChanged(int id) {
  if (id == kName) OnNameChanged();
}

void CustomStampDialog::OnNameChanged() { EnableItem(Result::Ok, !ItemText(kName).empty() && icon_ != nullptr); }

void CustomStampDialog::EnablePageChoice(bool enable, int pageCount) {
  // At least 1 even for a count of 0, since ChosenPage clamps to 1 .. pageCount_ and needs a range
  // that is not reversed.
  pageCount_ = std::max(1, pageCount);
  EnableItem(kPage, enable);
  EnableItem(kPageLabel, enable);
  SetItemSpinRange(kPage, 1, pageCount_);
  SetItemText(kPage, L"1");
}

// Rechecks OK at once, so the button cannot stay enabled for a document that is gone.
void CustomStampDialog::DropIconDocument() {
  icon_.reset();
  OnNameChanged();
}

void CustomStampDialog::OnImport() {
  const std::optional<std::filesystem::path> chosen = services_.chooseFile ? services_.chooseFile() : std::nullopt;
  if (chosen) Import(*chosen);
}

void CustomStampDialog::Import(const std::filesystem::path& file) {
  std::error_code error;
  // With the error code a missing or unreachable path gives false instead of raising, and the
  // earlier import stays untouched.
  if (!std::filesystem::is_regular_file(file, error)) return;
  // Lower case lets "PLAN.PDF" take the direct branch as "plan.pdf" does.
  const std::wstring extension = Lower(Platform::FromPath(file.extension()));
  if (extension == L".pdf" || extension == L".wwf") {
    DropIconDocument();
    try {
      icon_ = services_.openDocument ? services_.openDocument(file) : nullptr;
    } catch (const std::exception&) {
      icon_.reset();
      if (services_.report)
        services_.report(DialogText(L"IDS_CANT_OPEN_ICON_FILE", L"An error occurred during file loading."));
      OnNameChanged();
      return;
    }
    // A file that cannot be read (a refused password among others) says nothing.
    if (!icon_ || icon_->GetPageCount() < 1) return DropIconDocument();
  } else {
    // Converted into the user's temporary folder, where the copy stays.
    const std::filesystem::path converted = Common::MakeTempFilePath(L".pdf");
    if (services_.convertToPdf && services_.convertToPdf(file, converted)) {
      DropIconDocument();
      try {
        icon_ = services_.openDocument ? services_.openDocument(converted) : nullptr;
      } catch (const std::exception&) {
        // A converted file that raises on opening is dropped by the check below, without a
        // message.
        icon_.reset();
      }
      if (!icon_ || icon_->GetPageCount() < 1) return DropIconDocument();
    } else {
      // Nothing was converted: the reserved name is not left behind empty.
      std::filesystem::remove(converted, error);
      DropIconDocument();
    }
  }
  // Only a refused conversion gets here without a document; the failed openings above have already
  // returned.
  if (!icon_) {
    if (services_.report) services_.report(DialogText(L"IDS_UNSUPPORTED_ERROR", L"This file type is not supported."));
    return;
  }
  // The name comes from the file the user picked, not from the temporary copy: "three.pdf" gives
  // "three".
  SetItemText(kName, Platform::FromPath(file.stem()));
  EnablePageChoice(true, icon_->GetPageCount());
  SetItemText(kFile, Platform::FromPath(file));
  OnNameChanged();
}

int CustomStampDialog::ChosenPage() const {
  int page = 0;
  for (const wchar_t c : ItemText(kPage)) {
    if (c < L'0' || c > L'9') break;
    // Capping at every digit keeps long input from overflowing. With 3 pages, "12" goes 1, then
    // min(12, 3) = 3; an empty field or "0" stays 0 and is raised to 1 below.
    page = std::min(page * 10 + (c - L'0'), pageCount_);
  }
  return std::clamp(page, 1, pageCount_);
}

bool CustomStampDialog::OnOK() {
  const std::wstring name = ItemText(kName);
  // Written before the checks, so a refused OK still changes the record's name, even to an empty
  // one.
  if (stamp_) stamp_->name = name;
  if (name.empty() || !icon_ || !stamp_) return false;
  try {
    const std::shared_ptr<Core::Document> made =
        services_.openDocument && services_.emptyTemplate ? services_.openDocument(services_.emptyTemplate()) : nullptr;
    if (!made || made->GetPageCount() < 1) return false;
    // The chosen page after the template's blank one, which then goes: the page alone remains.
    Core::InsertPageContext progress(-1);
    // The field counts pages from 1, InsertPages from 0: page 2 is passed as index 1.
    if (!made->InsertPages(*icon_, 0, std::vector<int>{ChosenPage() - 1}, progress)) return false;
    made->DeletePage(0);
    // The lock is taken only once the document is complete, so whoever reads the record under it
    // never meets the blank template page.
    const std::lock_guard guard(stamp_->lock);
    stamp_->document = made;
  } catch (const std::exception&) {
    // The dialog stays open; only the name was written.
    return false;
  }
  return true;
}

}  // namespace Dialogs
