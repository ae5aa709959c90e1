/*
 * Takes four page margins and checks them against every chosen page before accepting them. One
 * table of rows drives the layout, the texts and the spin buttons, so the sides are treated alike.
 * On OK the page list is checked first, then the edits are converted to points and compared with
 * the size of each page. margins_ is written only after all pages have passed, just before the
 * dialog closes.
 */
#include "main/dialogs/pages/setup/page_margin_setup_dialog.h"

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/controls/edits/numeric_float_edit.h"
#include "main/controls/fields/float_spin.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/pages/setup/measurement_units.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

using MarginDialog = PageMarginSetupDialog;

// One side's row: label, edit, spin buttons and unit label.
struct MarginSide {
  int label, edit, up, down, unit;
  // Key of the label's translated text; `english` goes with it to DialogText and also labels the
  // control in the template.
  const wchar_t* key;
  const wchar_t* english;
};
// The order decides the place in the grid: left and right share the first line, top and bottom the
// second. It is not the order in which margins_ stores the sides.
constexpr MarginSide kMarginSides[] = {
    {MarginDialog::LeftLabelId, MarginDialog::LeftId, MarginDialog::LeftUpId, MarginDialog::LeftDownId,
     MarginDialog::LeftUnitId, L"IDS_LEFT", L"Left"},
    {MarginDialog::RightLabelId, MarginDialog::RightId, MarginDialog::RightUpId, MarginDialog::RightDownId,
     MarginDialog::RightUnitId, L"IDS_RIGHT", L"Right"},
    {MarginDialog::TopLabelId, MarginDialog::TopId, MarginDialog::TopUpId, MarginDialog::TopDownId,
     MarginDialog::TopUnitId, L"IDS_TOP", L"Top"},
    {MarginDialog::BottomLabelId, MarginDialog::BottomId, MarginDialog::BottomUpId, MarginDialog::BottomDownId,
     MarginDialog::BottomUnitId, L"IDS_BOTTOM", L"Bottom"},
};

Platform::Ui::DialogTemplate MarginTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 172;
  layout.controls = {{MarginDialog::GroupId, ControlKind::GroupBox, L"Margin", 7, 100, 205, 48}};
  for (int i = 0; i < 4; ++i) {
    const MarginSide& side = kMarginSides[i];
    const int x = 14 + (i % 2) * 100, y = 114 + (i / 2) * 16;
    layout.controls.push_back({side.label, ControlKind::Static, side.english, x, y + 2, 28, 10});
    layout.controls.push_back({side.edit, ControlKind::Edit, L"0", x + 30, y, 34, 14});
    // The two spin buttons are 7 high each, so stacked they match the edit's height of 14.
    layout.controls.push_back({side.up, ControlKind::PushButton, L"\u25B4", x + 65, y, 8, 7});
    layout.controls.push_back({side.down, ControlKind::PushButton, L"\u25BE", x + 65, y + 7, 8, 7});
    layout.controls.push_back({side.unit, ControlKind::Static, L"", x + 75, y + 2, 20, 10});
  }
  layout.controls.push_back({Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 106, 153, 50, 14});
  layout.controls.push_back({Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 162, 153, 50, 14});
  return layout;
}

std::wstring MarginCaption() { return CommandShortText(CommandId::kPageMarginSetup, L"Custom Margins"); }

}  // namespace

// An empty `unit` is replaced here, so unit_ can be called without a test. pageSize_ may stay
// empty and is tested before each call in OnCommand.
PageMarginSetupDialog::PageMarginSetupDialog(int pageCount, int currentPage, PageSize pageSize,
                                             Platform::Ui::Window* parent, std::function<int()> unit)
    : RangeDialogOwner(pageCount, currentPage, MarginTemplate(), PagesRangeDialog::ListHintId, parent),
      pageSize_(std::move(pageSize)),
      unit_(unit ? std::move(unit) : std::function<int()>(&Command::GetMeasurementUnit)) {}

void PageMarginSetupDialog::OnInitDialog() {
  RangeDialogOwner::OnInitDialog();
  CreateRangeControl(0, 0, true);
  SetCaption(MarginCaption());
  SetItemText(GroupId, DialogText(L"IDS_MARGIN", L"Margin"));
  const std::wstring suffix = MeasurementUnits::GetSuffix(unit_());
  for (const MarginSide& side : kMarginSides) {
    SetItemText(side.label, DialogText(side.key, side.english));
    SetItemFilter(side.edit, Controls::NumericFloatEdit::Filter());
    SetItemText(side.edit, L"0");
    SetItemText(side.unit, suffix);
  }
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  UpdateDialogFont();
}

bool PageMarginSetupDialog::OnCommand(int id) {
  // The spin buttons are looked for first, and a match ends the handling. Other ids fall through
  // to the OK test and from there to the base class.
  for (const MarginSide& side : kMarginSides) {
    if (id == side.up || id == side.down) {
      SetItemText(side.edit, Controls::FloatSpin::Stepped(ItemText(side.edit), id == side.up ? 1 : -1));
      return true;
    }
  }
  if (id != Platform::Ui::DialogResult::Ok) return RangeDialogOwner::OnCommand(id);
  const std::vector<unsigned>& pages = GetPageRange();
  if (!IsValidSelection(pages, false)) {
    ShowPageWarning(MarginCaption(), L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", this);
    return true;
  }
  const int unit = unit_();
  // Turns the text of one edit into points: "2" typed while the unit is inches gives 2 * 72 = 144.
  auto points = [&](int edit) {
    return MeasurementUnits::Convert(unit, Measurment::Point, Controls::GetWindowFloat(ItemText(edit)));
  };
  // All four edits are read before the loop, so each page is tested against the same values.
  const float left = points(LeftId), right = points(RightId), top = points(TopId), bottom = points(BottomId);
  for (const unsigned page : pages) {
    const Math::Point size = pageSize_ ? pageSize_(page) : Math::Point();
    // The added 1 keeps at least one point of the page between opposite margins. On a page 612
    // points wide, 300 and 311 pass because 612 is not more than 612, while 300 and 312 give 613
    // and are refused. A single page that is too small refuses the whole list.
    if (left + right + 1 > size.x || top + bottom + 1 > size.y) {
      ShowPageWarning(MarginCaption(), L"IDS_PAGE_MARGIN_WRONG_SIZE",
                      L"Margins are not set correctly for one or more pages", this);
      return true;
    }
  }
  // Stored as left, top, right, bottom, unlike the order in which the edits are read above;
  // callers of GetMargins index by this order.
  margins_ = {left, top, right, bottom};
  EndDialog(Platform::Ui::DialogResult::Ok);
  return true;
}

}  // namespace Dialogs
