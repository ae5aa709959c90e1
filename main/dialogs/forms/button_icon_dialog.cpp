/*
 * Lets the user edit a button's icon settings: OnInitDialog fills the controls from settings_,
 * LoadIconFile opens a picked file into source_, and OnOK turns one page of source_ into
 * settings_.icon and writes the combo choices back. source_ is the state that the methods share:
 * while it is null, GetPageCount gives 0 and OK leaves the icon as it is. OnCommand routes the
 * buttons, and the destructor deletes the converted files after letting go of source_.
 */
#include "main/dialogs/forms/button_icon_dialog.h"

#include <algorithm>
#include <array>
#include <exception>
#include <system_error>
#include <utility>

#include "common/product_name.h"
#include "common/temp_files.h"
#include "core/document/document/document.h"
#include "main/controls/fields/digits_filter.h"
#include "main/dialogs/files/is_pdf_file_name.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/edit_filter.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

using IconIds = ButtonIconDialog;

// The combo entries in list order, with the setting each stands for.
constexpr std::array<int, 5> kLayoutValues{6, 4, 5, 2, 3};
// The letters follow the order of the strings that OnInitDialog gives to kScaleWhen: Always,
// Never, Too Big, Too Small. Reordering one list without the other would store the wrong letter.
constexpr std::array<int, 4> kScaleWhenValues{'A', 'N', 'B', 'S'};
constexpr std::array<int, 2> kScaleHowValues{'P', 'A'};

// The sizes are dialog units. ShowLayoutOptions repeats 279 by 119 when it shortens the dialog, so
// both places have to change together.
Platform::Ui::DialogTemplate IconTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 279;
  layout.height = 119;
  layout.controls = {
      {IconIds::kFileLabel, ControlKind::Static, L"Icon File:", 7, 9, 74, 8},
      {IconIds::kFile, ControlKind::Edit, L"", 86, 7, 122, 14},
      {IconIds::kBrowse, ControlKind::PushButton, L"Browse", 213, 7, 59, 14},
      {IconIds::kPageLabel, ControlKind::Static, L"Page to Use:", 7, 27, 74, 8},
      {IconIds::kPage, ControlKind::Edit, L"1", 86, 25, 46, 14},
      {IconIds::kPageCount, ControlKind::Static, L"", 135, 27, 64, 8},
      {IconIds::kLayoutLabel, ControlKind::Static, L"Layout:", 7, 46, 74, 8},
      {IconIds::kLayout, ControlKind::DropDownList, L"", 86, 45, 186, 67},
      {IconIds::kScaleWhenLabel, ControlKind::Static, L"When to Scale:", 7, 64, 74, 8},
      {IconIds::kScaleWhen, ControlKind::DropDownList, L"", 86, 62, 186, 51},
      {IconIds::kScaleHowLabel, ControlKind::Static, L"Scale:", 7, 81, 74, 8},
      {IconIds::kScaleHow, ControlKind::DropDownList, L"", 86, 79, 186, 46},
      {IconIds::kClear, ControlKind::PushButton, L"Clear", 85, 98, 59, 14},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 149, 98, 59, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 213, 98, 59, 14},
  };
  return layout;
}

// Turns a stored setting into a combo index: layout 2 gives 3, while a value that is not listed
// gives -1.
template <std::size_t N>
int IndexOf(const std::array<int, N>& values, int value) {
  for (std::size_t i = 0; i < N; ++i)
    if (values[i] == value) return static_cast<int>(i);
  return -1;
}

// The way back from IndexOf: index 3 of kLayout stores 2. An index outside the array, such as a
// negative one, leaves the setting untouched.
template <std::size_t N>
void StoreSelection(const Platform::Ui::Dialog& dialog, int id, const std::array<int, N>& values, int& setting) {
  const int index = dialog.SelectedItem(id);
  if (index >= 0 && index < static_cast<int>(N)) setting = values[index];
}

// The page number typed; none when it is empty or no number.
std::optional<int> PageNumber(const std::wstring& text) {
  // Nine digits make at most 999,999,999, which fits a 32-bit int, so the sum below cannot
  // overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int page = 0;
  for (const wchar_t c : text) {
    // ASCII digits only, so a sign or a space makes the whole text no number. "0" does pass as 0;
    // OnOK checks the range.
    if (c < L'0' || c > L'9') return std::nullopt;
    // "12" goes 0, 1, 12.
    page = page * 10 + (c - L'0');
  }
  return page;
}

}  // namespace

ButtonIconDialog::ButtonIconDialog(Controls::IconDialog& settings, Services services, Platform::Ui::Window* parent)
    : SkinDialog(IconTemplate(), parent), settings_(settings), services_(std::move(services)) {}

ButtonIconDialog::~ButtonIconDialog() {
  // The document was opened from one of these files, so this dialog's hold on it goes first;
  // Windows may refuse to delete a file that is still open.
  source_.reset();
  for (const auto& file : converted_) {
    // With an error_code, remove reports a failure instead of throwing, and an exception leaving a
    // destructor would end the program. A file that was never written is no error either.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
}

int ButtonIconDialog::GetPageCount() const { return source_ ? source_->GetPageCount() : 0; }

void ButtonIconDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogText(L"ID_FORM_PROPERTIES_ICON", L"Icon"));
  SetItemText(kFileLabel, DialogText(L"IDS_ICON_FILE", L"Icon File:"));
  // The settings hold an icon but no path to it, so dots show that one is present.
  SetItemText(kFile, settings_.icon ? L"..." : L"");
  // The path is shown, never typed.
  SetItemFilter(kFile, {[](char32_t, const Platform::Ui::EditState&) { return false; }, {}});
  SetItemText(kPageLabel, DialogText(L"IDS_PAGE_NO", L"Page to Use:"));
  SetItemFilter(kPage, Controls::DigitsFilter());
  SetItemText(kLayoutLabel, DialogText(L"IDS_LAYOUT", L"Layout:"));
  SetItemStrings(kLayout, {DialogText(L"IDS_BACK", L"Back"), DialogText(L"IDS_LAYOUT_LEFT", L"Left"),
                           DialogText(L"IDS_LAYOUT_RIGHT", L"Right"), DialogText(L"IDS_LAYOUT_TOP", L"Top"),
                           DialogText(L"IDS_LAYOUT_BOTTOM", L"Bottom")});
  // Caption only, icon only and anything unknown show as the caption over the icon.
  SelectItem(kLayout, std::max(0, IndexOf(kLayoutValues, settings_.layout)));
  SetItemText(kScaleWhenLabel, DialogText(L"IDS_SCALE_WHEN", L"When to Scale:"));
  SetItemStrings(kScaleWhen,
                 {DialogText(L"IDS_SCALE_WHEN_ALWAYS", L"Always"), DialogText(L"IDS_SCALE_WHEN_NEVER", L"Never"),
                  DialogText(L"IDS_SCALE_WHEN_BIG", L"Icon is Too Big"),
                  DialogText(L"IDS_SCALE_WHEN_SMALL", L"Icon is Too Small")});
  // A letter that is not listed reaches SelectItem as -1; unlike the layout above, there is no
  // fallback to the first entry.
  SelectItem(kScaleWhen, IndexOf(kScaleWhenValues, settings_.scaleWhen));
  SetItemText(kScaleHowLabel, DialogText(L"IDS_SCALE_HOW", L"Scale:"));
  SetItemStrings(kScaleHow, {DialogText(L"IDS_SCALE_HOW_PROPORTIONAL", L"Proportional"),
                             DialogText(L"IDS_SCALE_HOW_ANAMORPHIC", L"Anamorphic")});
  SelectItem(kScaleHow, IndexOf(kScaleHowValues, settings_.scaleType));
  SetItemText(kBrowse, DialogText(L"IDS_BROWSE", L"Browse"));
  SetItemText(kClear, DialogText(L"IDS_CLEAR", L"Clear"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  EnablePageChoice(false, 1);
  UpdateDialogFont();
  // This reads the controls' rectangles as they stand and shifts from there, so it comes after the
  // steps that set up the dialog.
  ShowLayoutOptions();
}

// The page number goes back to 1 on each call, so a newly loaded file starts at its first page.
void ButtonIconDialog::EnablePageChoice(bool enable, int count) {
  for (int id : {kPage, kPageLabel}) EnableItem(id, enable);
  if (enable) {
    std::wstring text = L" " + DialogText(L"IDS_OF", L" of ") + L" " + std::to_wstring(count);
    SetItemText(kPageCount, text);
  }
  ShowItem(kPageCount, enable);
  // The upper end is at least 1, so the range is never reversed, even for a count of 0.
  SetItemSpinRange(kPage, 1, std::max(1, count));
  SetItemText(kPage, L"1");
}

void ButtonIconDialog::ShowLayoutOptions() {
  const bool shown = settings_.reserved != 0;
  for (int id : {kLayoutLabel, kLayout, kScaleWhenLabel, kScaleWhen, kScaleHowLabel, kScaleHow}) ShowItem(id, shown);
  if (shown) return;
  // The buttons move up to the layout row and the dialog loses the rows' height.
  const int top = ItemRect(kLayout).top;
  // In template units the Cancel button is at 98 and the layout list at 45, so the buttons rise by
  // 53 and a height of 119 becomes 66.
  const int shift = ItemRect(Platform::Ui::DialogResult::Cancel).top - top;
  for (int id : {kClear, Platform::Ui::DialogResult::Ok, Platform::Ui::DialogResult::Cancel}) {
    Math::RECT rect = ItemRect(id);
    // Both edges move by the same amount, which keeps the button's height.
    rect.bottom -= shift;
    rect.top -= shift;
    MoveItem(id, rect);
  }
  const Math::RECT all = MapDialogRect({0, 0, 279, 119});
  SetClientSize(all.right - all.left, all.bottom - all.top - shift);
}

void ButtonIconDialog::LoadIconFile(const std::filesystem::path& chosen) {
  std::filesystem::path pdf = chosen;
  if (!IsPdfFileName(chosen)) {
    // A name of this dialog's own, so that two dialogs (or two files of one name) never collide.
    std::filesystem::path target;
    try {
      target = Common::MakeTempFilePath(L".pdf");
    } catch (const std::exception&) {
      // source_ has not been touched yet, so a file loaded earlier stays loaded. The same holds
      // when the conversion fails below.
      return;
    }
    // Recorded before the conversion runs, so that a partly written file is deleted too.
    converted_.push_back(target);
    if (!services_.convertToPdf || !services_.convertToPdf(chosen, target)) return;
    pdf = target;
  }
  // The earlier document goes before the new one is opened, so a failed open leaves no file
  // loaded.
  source_.reset();
  try {
    source_ = services_.openDocument ? services_.openDocument(pdf) : nullptr;
    // A document without pages offers nothing to choose and is handled like one that could not be
    // read.
    if (source_ && source_->GetPageCount() < 1) source_.reset();
  } catch (const std::exception&) {
    source_.reset();
  }
  if (!source_) {
    Message::Show(Common::kProductNameW,
                  DialogText(L"IDS_CANT_OPEN_ICON_FILE", L"An error occurred during file loading."), Message::Id::Ok,
                  Message::Icon::None, MainWindow());
    return;
  }
  EnablePageChoice(true, source_->GetPageCount());
  // The path shown is the one the user picked, not that of the converted copy.
  SetItemText(kFile, Platform::FromPath(chosen));
}

void ButtonIconDialog::OnClear() {
  settings_.icon.reset();
  // Without this, OnOK would build an icon from the loaded file again.
  source_.reset();
  EnablePageChoice(false, 1);
  SetItemText(kFile, L"");
}

// The page is checked before anything is stored, so a refused number leaves the settings as they
// were.
bool ButtonIconDialog::OnOK() {
  if (source_) {
    const std::optional<int> page = PageNumber(ItemText(kPage));
    // With five pages, an empty text, "0" and "6" are refused and "5" passes.
    if (!page || *page < 1 || *page > source_->GetPageCount()) {
      Message::Show(Common::kProductNameW, DialogText(L"IDS_INVALID_PAGE_RANGE", L"Invalid page range"),
                    Message::Id::Ok, Message::Icon::Warning, this);
      FocusItem(kPage);
      return false;
    }
    // The user counts pages from 1 and the call from 0, so page 5 is passed as 4. Without a
    // document the icon becomes null.
    settings_.icon = settings_.document ? settings_.document->CreateFormXObjectFromPage(*source_, *page - 1) : nullptr;
  }
  StoreSelection(*this, kLayout, kLayoutValues, settings_.layout);
  StoreSelection(*this, kScaleWhen, kScaleWhenValues, settings_.scaleWhen);
  StoreSelection(*this, kScaleHow, kScaleHowValues, settings_.scaleType);
  return true;
}

bool ButtonIconDialog::OnCommand(int id) {
  switch (id) {
    case kBrowse:
      // A missing chooser counts as a cancelled pick.
      if (const auto chosen = services_.chooseFile ? services_.chooseFile() : std::nullopt) LoadIconFile(*chosen);
      return true;
    case kClear: OnClear(); return true;
    case Platform::Ui::DialogResult::Ok:
      // The dialog ends only when OnOK accepts; otherwise it stays open with the focus on the page
      // number.
      if (OnOK()) EndDialog(id);
      return true;
    default: return SkinDialog::OnCommand(id);
  }
}

}  // namespace Dialogs
