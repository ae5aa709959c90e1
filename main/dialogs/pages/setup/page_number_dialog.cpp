/*
 * Collects the settings for page numbers and hands them back as one Result. The format and
 * position lists are sorted by their text, so each entry carries an identifier, and the selected
 * index is turned back into that identifier on OK. OnEditChanged keeps the start number in range
 * and caps the size while the user types; OK checks the page list, brings the size into range and
 * then replaces result_ as a whole. The remove button acts at once and does not go through these
 * checks.
 */
#include "main/dialogs/pages/setup/page_number_dialog.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <optional>

#include "common/text_conversion.h"

#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/controls/edits/numeric_float_edit.h"
#include "main/controls/fields/digits_filter.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

using NumberDialog = PageNumberDialog;

// An index into the sorted list, not an identifier. Sorted by character code the formats begin
// "-1-, -2-, -3-...", "1 of n", "1, 2, 3...", so index 1 selects "1 of n", whose identifier is 2.
// Adding or renaming a format can move the default.
constexpr std::size_t kDefaultFormat = 1;
// Also an index after sorting, here over translated names, so the entry it selects depends on the
// language. With the English names, index 4 is "Right Bottom", identifier 3.
constexpr std::size_t kDefaultPosition = 4;
// Used in two places: as the last prefix tried when the dialog opens, and as the family of the
// result when the list has no family selected.
constexpr wchar_t kFallbackFamily[] = L"Times New Roman";

Platform::Ui::DialogTemplate NumberTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 253;
  layout.controls = {
      {NumberDialog::FormatGroupId, ControlKind::GroupBox, L"Format", 7, 98, 205, 66},
      {NumberDialog::FormatLabelId, ControlKind::Static, L"Number format:", 14, 112, 62, 10},
      {NumberDialog::FormatListId, ControlKind::DropDownList, L"", 80, 110, 125, 14},
      {NumberDialog::StartLabelId, ControlKind::Static, L"Start at:", 14, 129, 62, 10},
      {NumberDialog::StartId, ControlKind::Edit, L"1", 80, 127, 50, 14},
      {NumberDialog::PositionLabelId, ControlKind::Static, L"Position:", 14, 146, 62, 10},
      {NumberDialog::PositionListId, ControlKind::DropDownList, L"", 80, 144, 125, 14},
      {NumberDialog::TextGroupId, ControlKind::GroupBox, L"Text", 7, 170, 205, 52},
      {NumberDialog::FontLabelId, ControlKind::Static, L"Font:", 14, 184, 62, 10},
      {NumberDialog::FontListId, ControlKind::DropDownList, L"", 80, 182, 125, 14},
      {NumberDialog::SizeLabelId, ControlKind::Static, L"Size:", 14, 201, 62, 10},
      {NumberDialog::SizeId, ControlKind::Edit, L"12", 80, 199, 50, 14},
      {NumberDialog::RemoveId, ControlKind::PushButton, L"Remove Page Numbers", 7, 232, 90, 14},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 106, 232, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 162, 232, 50, 14},
  };
  return layout;
}

std::wstring NumberCaption() { return DialogText(L"IDD_PAGE_NUMBER_DIALOG", L"Insert Page Number"); }

// A text of digits as a whole number, saturated at INT_MAX; nothing for another text.
std::optional<long long> ReadWhole(const std::wstring& text) {
  // The test for empty text is needed because all_of is true for an empty range. Signs, spaces and
  // digits of other scripts are refused too.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return std::nullopt;
  long long value = 0;
  // Capping after each digit keeps the next multiplication far inside long long, however long the
  // text is. "99999999999" ends as 2147483647, which still fits an int.
  for (const wchar_t c : text) value = std::min<long long>(value * 10 + (c - L'0'), INT_MAX);
  return value;
}

// A text that starts with a number; nothing for another text.
std::optional<float> ReadFloat(const std::wstring& text) {
  // Looks only at the first character that is not a space, to tell text without a number from a
  // number that happens to be 0. "12abc" is let through, while "" and "abc" give nothing.
  const auto first = std::find_if_not(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c); });
  if (first == text.end() || !(std::iswdigit(*first) || *first == L'.' || *first == L'-' || *first == L'+'))
    return std::nullopt;
  return Controls::GetWindowFloat(text);
}

void SortByName(std::vector<NumberDialog::Named>& names) {
  // Compares character codes, not the alphabetical rules of a language.
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
}

int IdOfSelection(const std::vector<NumberDialog::Named>& names, int selected) {
  // A selection of -1 or one past the end gives 0, which is also the identifier of a real entry:
  // "1, 2, 3..." or "Left Top".
  if (selected < 0 || selected >= static_cast<int>(names.size())) return 0;
  return names[static_cast<std::size_t>(selected)].id;
}

// Keeps the order, so that an index selected in the list is valid in `names` as well;
// IdOfSelection depends on that.
std::vector<std::wstring> NamesOf(const std::vector<NumberDialog::Named>& names) {
  std::vector<std::wstring> texts;
  for (const auto& named : names) texts.push_back(named.name);
  return texts;
}

}  // namespace

PageNumberDialog::PageNumberDialog(int pageCount, int currentPage, Fonts fonts, Platform::Ui::Window* parent,
                                   std::function<void(Platform::Ui::Window&)> removeNumbers)
    : RangeDialogOwner(pageCount, currentPage, NumberTemplate(), PagesRangeDialog::ListHintId, parent),
      fonts_(std::move(fonts)),
      removeNumbers_(std::move(removeNumbers)),
      formats_(FormatNames()),
      positions_(PositionNames()) {
  // Filling in the default here lets OnCommand call removeNumbers_ without testing it.
  if (!removeNumbers_) {
    removeNumbers_ = [](Platform::Ui::Window& owner) {
      Command::ActionRegistry::RunWith(CommandId::kRemovePageNumbers, Command::Params<Platform::Ui::Window*>(&owner));
    };
  }
}

std::vector<PageNumberDialog::Named> PageNumberDialog::FormatNames() {
  // Not translated: they show what the numbers look like.
  std::vector<Named> names = {{L"1, 2, 3...", 0}, {L"-1-, -2-, -3-...", 1}, {L"1 of n", 2},
                              {L"1/n", 3},        {L"Page 1", 4},           {L"Page 1 of n", 5}};
  SortByName(names);
  return names;
}

// The identifier is tied to its text before sorting, so it stays the same in every language
// although the order of the list may change.
std::vector<PageNumberDialog::Named> PageNumberDialog::PositionNames() {
  std::vector<Named> names = {
      {DialogText(L"IDS_LEFT_TOP", L"Left Top"), 0},     {DialogText(L"IDS_LEFT_BOTTOM", L"Left Bottom"), 1},
      {DialogText(L"IDS_RIGHT_TOP", L"Right Top"), 2},   {DialogText(L"IDS_RIGHT_BOTTOM", L"Right Bottom"), 3},
      {DialogText(L"IDS_CENTER_TOP", L"Center Top"), 4}, {DialogText(L"IDS_CENTER_BOTTOM", L"Center Bottom"), 5}};
  SortByName(names);
  return names;
}

void PageNumberDialog::OnInitDialog() {
  RangeDialogOwner::OnInitDialog();
  SetCaption(NumberCaption());
  SetItemText(FormatGroupId, DialogText(L"IDC_PAGE_NUMBER_FORMAT", L"Format"));
  SetItemText(FormatLabelId, DialogText(L"IDC_PAGE_NUMBER_NUMBER_FORMAT", L"Number format:"));
  SetItemText(StartLabelId, DialogText(L"IDC_PAGE_NUMBER_START_AT", L"Start at:"));
  SetItemText(PositionLabelId, DialogText(L"IDC_PAGE_NUMBER_POSITION", L"Position:"));
  SetItemText(TextGroupId, DialogText(L"IDC_PAGE_NUMBER_TEXT_GROUP", L"Text"));
  SetItemText(FontLabelId, DialogText(L"IDC_PAGE_NUMBER_FONT_FACE", L"Font:"));
  SetItemText(SizeLabelId, DialogText(L"IDC_PAGE_NUMBER_FONT_SIZE", L"Size:"));
  SetItemText(RemoveId, CommandShortText(CommandId::kRemovePageNumbers, L"Remove Page Numbers"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));

  SetItemStrings(FormatListId, NamesOf(formats_));
  SelectItem(FormatListId, static_cast<int>(kDefaultFormat));
  SetItemFilter(StartId, Controls::DigitsFilter());
  SetItemText(StartId, L"1");
  SetItemSpinRange(StartId, MinimumStart, MaximumStart);
  SetItemStrings(PositionListId, NamesOf(positions_));
  SelectItem(PositionListId, static_cast<int>(kDefaultPosition));

  // The list has to be filled before the FindPrefix calls below can find a family in it.
  fontList_.Fill(fonts_.document, fonts_.installed);
  fontList_.Show(*this);
  // A negative index means nothing found yet. The first preferred name that matches wins, and the
  // names after it are skipped; if the fallback fails as well, -1 reaches SelectItem.
  int font = -1;
  for (const std::string& name : fonts_.preferred)
    if (font < 0) font = fontList_.FindPrefix(Common::Utf8ToWide(name));
  if (font < 0) font = fontList_.FindPrefix(kFallbackFamily);
  SelectItem(FontListId, font);

  SetItemFilter(SizeId, Controls::DigitsFilter());
  SetItemText(SizeId, L"12");
  SetItemSpinRange(SizeId, MinimumSize, MaximumSize);
  CreateRangeControl(0, 0, true);
  UpdateDialogFont();
}

void PageNumberDialog::OnEditChanged(int id) {
  if (id == StartId) {
    const std::optional<long long> start = ReadWhole(ItemText(StartId));
    // Both ends are corrected at once here: an emptied box or "0" becomes 1, and 70000 becomes
    // 65535. The corrected text passes these same tests, so being notified of it again would
    // change nothing.
    if (!start || *start < MinimumStart) {
      SetItemText(StartId, std::to_wstring(MinimumStart));
    } else if (*start > MaximumStart) {
      SetItemText(StartId, std::to_wstring(MaximumStart));
    }
  } else if (id == SizeId) {
    // Only the top here: a size below 6 may still grow as its next digit is typed.
    const std::optional<float> size = ReadFloat(ItemText(SizeId));
    if (size && *size > MaximumSize) SetItemText(SizeId, std::to_wstring(MaximumSize));
  }
}

bool PageNumberDialog::OnCommand(int id) {
  if (id == RemoveId) {
    // Runs whatever the page list contains, and the dialog is not ended here.
    removeNumbers_(*this);
    return true;
  }
  if (id != Platform::Ui::DialogResult::Ok) return RangeDialogOwner::OnCommand(id);
  if (!IsValidSelection(GetPageRange(), false)) {
    ShowPageWarning(NumberCaption(), L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", this);
    return true;
  }
  const std::optional<float> typed = ReadFloat(ItemText(SizeId));
  // Unreadable text counts as the minimum: "" and "3" both give 6, and 100 gives 72. std::clamp
  // returns a reference that may be to a temporary, so the result is taken by value.
  const float size = std::clamp<float>(typed.value_or(MinimumSize), MinimumSize, MaximumSize);
  // The edit is rewritten only when its value was replaced, so that it shows the size handed back.
  if (!typed || size != *typed) SetItemText(SizeId, std::to_wstring(static_cast<int>(size)));
  Result result;
  result.format = IdOfSelection(formats_, SelectedItem(FormatListId));
  result.position = IdOfSelection(positions_, SelectedItem(PositionListId));
  // The upper limit is not tested again here; OnEditChanged is what holds the text to it. The cast
  // cannot overflow, because ReadWhole stops at INT_MAX.
  result.firstNumber = static_cast<int>(ReadWhole(ItemText(StartId)).value_or(MinimumStart));
  if (const Core::FontFamilyKey* family = fontList_.FamilyAt(SelectedItem(FontListId))) {
    result.family = *family;
  } else {
    result.family = {Common::WideToUtf8(kFallbackFamily), 1};
  }
  result.fontSize = size;
  // Assigned only after the page list has passed, so a refused OK leaves the earlier result
  // untouched.
  result_ = std::move(result);
  EndDialog(Platform::Ui::DialogResult::Ok);
  return true;
}

}  // namespace Dialogs
