/*
 * Sets a new size for a range of pages, either from a list of named papers or from a typed width
 * and height. Two radio buttons choose the mode, and UpdateEnabled makes the controls of the other
 * mode unavailable. OK checks the page list first, then takes the size from the active mode:
 * TakeCustomSize reads and tests the edits, while a paper is looked up by its name. Both ways
 * leave width_ and height_ in points, and the dialog closes only when a size was obtained.
 */
#include "main/dialogs/pages/setup/page_size_setup_dialog.h"

#include <algorithm>

#include "core/text/paper_sizes.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/controls/edits/numeric_float_edit.h"
#include "main/controls/fields/float_spin.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/pages/setup/measurement_units.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

using SizeDialog = PageSizeSetupDialog;

// The two entries of the paper table that name no paper.
constexpr int kUnusedPaperIds[] = {48, 49};
// Custom sizes are tested in inches but kept in points: 8.5 inches becomes 612.
constexpr float kPointsPerInch = 72.0f;

Platform::Ui::DialogTemplate SizeTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 225;
  layout.height = 189;
  layout.controls = {
      {SizeDialog::GroupId, ControlKind::GroupBox, L"Page Size", 7, 100, 211, 64},
      {SizeDialog::FixedId, ControlKind::RadioButton, L"Fixed", 14, 112, 50, 10},
      {SizeDialog::PaperId, ControlKind::DropDownList, L"", 68, 110, 140, 14},
      {SizeDialog::CustomId, ControlKind::RadioButton, L"Custom", 14, 130, 50, 10},
      {SizeDialog::WidthLabelId, ControlKind::Static, L"Width:", 24, 146, 26, 10},
      {SizeDialog::WidthId, ControlKind::Edit, L"0", 52, 144, 34, 14},
      {SizeDialog::WidthUpId, ControlKind::PushButton, L"\u25B4", 87, 144, 8, 7},
      {SizeDialog::WidthDownId, ControlKind::PushButton, L"\u25BE", 87, 151, 8, 7},
      {SizeDialog::WidthUnitId, ControlKind::Static, L"", 97, 146, 18, 10},
      {SizeDialog::HeightLabelId, ControlKind::Static, L"Height:", 118, 146, 28, 10},
      {SizeDialog::HeightId, ControlKind::Edit, L"0", 148, 144, 34, 14},
      {SizeDialog::HeightUpId, ControlKind::PushButton, L"\u25B4", 183, 144, 8, 7},
      {SizeDialog::HeightDownId, ControlKind::PushButton, L"\u25BE", 183, 151, 8, 7},
      {SizeDialog::HeightUnitId, ControlKind::Static, L"", 193, 146, 22, 10},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 112, 169, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 168, 169, 50, 14},
  };
  return layout;
}

std::wstring SizeCaption() { return CommandShortText(CommandId::kPageSizeSetup, L"Custom Page Size"); }

// Replaces the first occurrence only. Text without the placeholder comes back unchanged, so a
// translation that leaves it out can still be shown.
std::wstring ReplaceFirstPlaceholder(std::wstring text, const std::wstring& what, const std::wstring& with) {
  if (const auto at = text.find(what); at != std::wstring::npos) text.replace(at, what.size(), with);
  return text;
}

}  // namespace

// papers_ is filled once, before the list exists. Its order must then stay as it is, because
// OnCommand uses the selected index to read from it.
PageSizeSetupDialog::PageSizeSetupDialog(int pageCount, int currentPage, Platform::Ui::Window* parent,
                                         std::function<int()> unit)
    : RangeDialogOwner(pageCount, currentPage, SizeTemplate(), PagesRangeDialog::ListHintId, parent),
      unit_(unit ? std::move(unit) : std::function<int()>(&Command::GetMeasurementUnit)),
      papers_(PaperNames()) {}

std::vector<std::wstring> PageSizeSetupDialog::PaperNames() {
  std::vector<std::wstring> names;
  // Only the names are kept, not the identifiers, which is why OnCommand has to look the paper up
  // again by its name.
  for (const Core::PaperSize& paper : Core::PaperSizes())
    if (std::find(std::begin(kUnusedPaperIds), std::end(kUnusedPaperIds), paper.id) == std::end(kUnusedPaperIds))
      names.push_back(paper.name);
  // Sorted by character code, so upper case comes before lower case and "A10" before "A2".
  std::sort(names.begin(), names.end());
  return names;
}

void PageSizeSetupDialog::OnInitDialog() {
  RangeDialogOwner::OnInitDialog();
  CreateRangeControl(0, 0, true);
  SetItemStrings(PaperId, papers_);
  SelectItem(PaperId, 0);
  SetChecked(FixedId, true);
  for (const int edit : {WidthId, HeightId}) {
    SetItemFilter(edit, Controls::NumericFloatEdit::Filter());
    SetItemText(edit, L"0");
  }
  SetCaption(SizeCaption());
  SetItemText(GroupId, DialogText(L"IDC_PAGE_SETUP_PAGE_SIZE", L"Page Size"));
  SetItemText(FixedId, DialogText(L"IDC_PAGE_SETUP_FIXED", L"Fixed"));
  SetItemText(CustomId, DialogText(L"IDC_PAGE_SETUP_CUSTOM", L"Custom"));
  SetItemText(WidthLabelId, DialogText(L"IDC_PAGE_SETUP_WIDTH_TEXT", L"Width:"));
  SetItemText(HeightLabelId, DialogText(L"IDC_PAGE_SETUP_HEIGHT_TEXT", L"Height:"));
  const std::wstring suffix = MeasurementUnits::GetSuffix(unit_());
  SetItemText(WidthUnitId, suffix);
  SetItemText(HeightUnitId, suffix);
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  // Has to follow the SetChecked call above, since it reads the radio buttons to decide what to
  // enable.
  UpdateEnabled();
  UpdateDialogFont();
}

// Derives everything from the Custom button alone, so it has to run after each change of mode. The
// paper list and the custom controls are always in opposite states.
void PageSizeSetupDialog::UpdateEnabled() {
  const bool custom = IsChecked(CustomId);
  EnableItem(PaperId, !custom);
  for (const int id : {WidthLabelId, WidthId, WidthUpId, WidthDownId, WidthUnitId, HeightLabelId, HeightId, HeightUpId,
                       HeightDownId, HeightUnitId})
    EnableItem(id, custom);
}

// Returns true with the size stored, or shows the message itself and returns false, so the caller
// only has to keep the dialog open. A width of 210 mm becomes 210 * 2.8346457 = 595.28 points,
// then 8.268 inches for the test, and is stored as about 595.28 points.
bool PageSizeSetupDialog::TakeCustomSize() {
  const int unit = unit_();
  const float width = MeasurementUnits::Convert(unit, Measurment::Inch, Controls::GetWindowFloat(ItemText(WidthId)));
  const float height = MeasurementUnits::Convert(unit, Measurment::Inch, Controls::GetWindowFloat(ItemText(HeightId)));
  // Both limits are included. A NaN would be refused, because every comparison with it is false.
  auto inside = [](float inches) { return inches >= MinimumInches && inches <= MaximumInches; };
  // Both sides have to pass before either member is written, so a refused size never leaves a new
  // width beside an old height.
  if (inside(width) && inside(height)) {
    width_ = width * kPointsPerInch;
    height_ = height * kPointsPerInch;
    return true;
  }
  const std::wstring suffix = MeasurementUnits::GetSuffix(unit);
  // Turns a limit back into the unit the user types in, so that the message can be compared with
  // the edits. A limit of 1 inch would become about 25.4 for millimetres.
  auto bound = [&](float inches) {
    return Controls::FloatSpin::Format(MeasurementUnits::Convert(Measurment::Inch, unit, inches)) + suffix;
  };
  std::wstring text =
      DialogText(L"IDS_PAGE_SETUP_WRONG_SIZE", L"The page size measurement must be between %1% and %2%.");
  // The inner call fills in the minimum and the outer one the maximum. Each searches for its own
  // placeholder, so a translation may put them in either order.
  text = ReplaceFirstPlaceholder(ReplaceFirstPlaceholder(text, L"%1%", bound(MinimumInches)), L"%2%",
                                 bound(MaximumInches));
  Message::Show(SizeCaption(), text, Message::Id::Ok, Message::Icon::Warning, this);
  return false;
}

bool PageSizeSetupDialog::OnCommand(int id) {
  switch (id) {
    case FixedId:
    case CustomId:
      // The two buttons are set by hand, one on and the other off, so exactly one mode is checked
      // when UpdateEnabled reads them.
      SetChecked(FixedId, id == FixedId);
      SetChecked(CustomId, id == CustomId);
      UpdateEnabled();
      return true;
    case WidthUpId:
    case WidthDownId:
      // Both buttons of a pair share this code; only the direction differs, 1 for up and -1 for
      // down.
      SetItemText(WidthId, Controls::FloatSpin::Stepped(ItemText(WidthId), id == WidthUpId ? 1 : -1));
      return true;
    case HeightUpId:
    case HeightDownId:
      SetItemText(HeightId, Controls::FloatSpin::Stepped(ItemText(HeightId), id == HeightUpId ? 1 : -1));
      return true;
    default: break;
  }
  if (id != Platform::Ui::DialogResult::Ok) return RangeDialogOwner::OnCommand(id);
  // Tested before the size, so when both are wrong the user hears about the page range first.
  if (!IsValidSelection(GetPageRange(), false)) {
    ShowPageWarning(SizeCaption(), L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", this);
    return true;
  }
  if (IsChecked(CustomId)) {
    if (!TakeCustomSize()) return true;
  } else {
    const int chosen = SelectedItem(PaperId);
    // Without a valid selection, as with an empty list, the dialog stays open and no message is
    // shown. The test also guards the index used below.
    if (chosen < 0 || chosen >= static_cast<int>(papers_.size())) return true;
    // Goes from name to identifier to dimensions, and asks for points so that the result is in the
    // same unit as a custom size.
    const Core::PaperDimensions size = Core::GetPaperSize(
        Core::FindPaperSizeByName(papers_[static_cast<std::size_t>(chosen)]).id, Core::PaperUnit::Points);
    width_ = size.width;
    height_ = size.height;
  }
  EndDialog(Platform::Ui::DialogResult::Ok);
  return true;
}

}  // namespace Dialogs
