/*
 * Keeps one list of zero-based page indices in step with five radio buttons and a text field. A
 * click on a radio rebuilds the list from the page count, the current page or the text; a change
 * of the text rebuilds it as long as the range choice is checked. The constructor places the
 * controls in scaled pixels, Initialize then fills in the texts and the starting selection, and
 * MakeCompact shifts the controls from where they stand.
 */
#include "main/dialogs/pages/operations/pages_range_dialog.h"

#include <algorithm>

#include "common/page_number_list.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/screen_info.h"

namespace Dialogs {

namespace {

using Platform::Ui::ControlKind;

// The panel is laid out in pixels of a 96-dpi screen and scaled to the real one, as its sizes are.
struct Place {
  int id;
  ControlKind kind;
  int x, y, width, height;
};
// The rows lie 18 pixels apart, so that the hint under the range text gets two lines in the full
// panel and in the compact one, whose frame ends 7 pixels nearer the controls.
constexpr Place kPlaces[] = {
    {PagesRangeDialog::GroupId, ControlKind::GroupBox, 8, 3, 310, 154},
    {PagesRangeDialog::AllPagesId, ControlKind::RadioButton, 18, 24, 220, 18},
    {PagesRangeDialog::CurrentPageId, ControlKind::RadioButton, 18, 42, 220, 18},
    {PagesRangeDialog::FirstPageId, ControlKind::RadioButton, 18, 60, 220, 18},
    {PagesRangeDialog::LastPageId, ControlKind::RadioButton, 18, 78, 220, 18},
    {PagesRangeDialog::RangeChoiceId, ControlKind::RadioButton, 18, 96, 110, 18},
    {PagesRangeDialog::RangeTextId, ControlKind::Edit, 130, 94, 178, 22},
    {PagesRangeDialog::HintId, ControlKind::Static, 14, 119, 300, 28},
};
// The hint's type against the dialog font's, small enough for the longest translation in two
// lines of the panel's width.
constexpr int kHintTextScale = 85;

int ScreenDpi() { return std::max(1, static_cast<int>(Platform::ScreenInfo::Current().dpi)); }

// The division drops the fraction: at 120 dpi a width of 310 becomes 387.
int Scale(int pixels, int dpi) { return pixels * dpi / 96; }

Platform::Ui::DialogTemplate PanelTemplate() {
  Platform::Ui::DialogTemplate layout;
  layout.width = 218;
  layout.height = 103;
  // Empty rectangles here, because the constructor moves each control to its scaled place from the
  // same table.
  for (const Place& place : kPlaces) layout.controls.push_back({place.id, place.kind, L"", 0, 0, 0, 0});
  return layout;
}

std::wstring HintText(int id) {
  switch (id) {
    case PagesRangeDialog::ListHintId:
      return DialogTextById(id, L"Type page numbers or/and page ranges separated by commas. For example, type 1, 5-12");
    case PagesRangeDialog::SingleRangeHintId:
      return DialogTextById(id, L"Type page number or page range. For example, type 5-12");
    default: return DialogTextById(id, L"");
  }
}

}  // namespace

// At 96 dpi the frame ends at 3 + 154 = 157 of the full 160, and at 157 - 30 = 127 of the compact
// 135.
PagesRangeDialog::Sizes PagesRangeDialog::SizesFor(int dpiX, int dpiY) {
  return {326 * dpiX / 96, 160 * dpiY / 96, 135 * dpiY / 96};
}

const PagesRangeDialog::Sizes& PagesRangeDialog::ScreenSizes() {
  static const Sizes sizes = SizesFor(ScreenDpi(), ScreenDpi());
  return sizes;
}

PagesRangeDialog::PagesRangeDialog(int pageCount, int currentPage, int hintId, Platform::Ui::Dialog* host)
    : SkinDialog(PanelTemplate(), host),
      pageCount_(std::max(pageCount, 0)),
      currentPage_(currentPage),
      hintId_(hintId),
      host_(host) {
  const int dpi = ScreenDpi();
  for (const Place& place : kPlaces) {
    const int x = Scale(place.x, dpi), y = Scale(place.y, dpi);
    MoveItem(place.id, {x, y, x + Scale(place.width, dpi), y + Scale(place.height, dpi)});
  }
  SetClientSize(ScreenSizes().width, ScreenSizes().fullHeight);
  // The longer hints take two lines.
  SetItemWrapped(HintId);
  SetItemTextScale(HintId, kHintTextScale);
  // Typing in the range text is its change notification.
  SetItemFilter(RangeTextId,
                {[this](char32_t c, const Platform::Ui::EditState& state) { return rangeEdit_.AcceptChar(c, state); },
                 [this](std::wstring&) {
                   OnRangeTextChanged();
                   return false;
                 }});
}

void PagesRangeDialog::Initialize() {
  // A second call would throw away the choice and the text made since. OnInitDialog sets the flag
  // itself, so it counts however that was reached.
  if (initialized_) return;
  OnInitDialog();
}

void PagesRangeDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  initialized_ = true;
  SetChecked(CurrentPageId, true);
  SetItemText(GroupId, DialogText(L"IDS_RANGE", L"Range"));
  SetItemText(AllPagesId, DialogText(L"IDS_ALL_PAGES", L"All pages"));
  SetItemText(CurrentPageId, DialogText(L"IDS_CURRENT_PAGE", L"Current page"));
  SetItemText(FirstPageId, DialogText(L"IDS_FIRST_PAGE", L"First page"));
  SetItemText(LastPageId, DialogText(L"IDS_LAST_PAGE", L"Last page"));
  SetItemText(RangeChoiceId, DialogText(L"IDS_PAGE_RANGE", L"Page range") + L":");
  SetItemText(HintId, HintText(hintId_));
  UpdateDialogFont();
  // Selects what a click on "Current page" would, so that the list matches the checked radio from
  // the start.
  selection_.clear();
  selection_.push_back(static_cast<unsigned>(std::max(currentPage_, 0)));
  SetItemText(RangeTextId, L"");
  EnableItem(RangeTextId, false);
}

void PagesRangeDialog::SetRangeCaption(const std::wstring& text) { SetItemText(GroupId, text); }

void PagesRangeDialog::MakeCompact() {
  // The controls are moved relative to where they stand, so a second run would shift them again.
  if (compact_) return;
  compact_ = true;
  ShowItem(AllPagesId, false);
  for (const Place& place : kPlaces) {
    Math::RECT r = ItemRect(place.id);
    if (place.id == GroupId) {
      r.bottom -= CompactGroupShrink;
    } else {
      r.top -= CompactShift;
      r.bottom -= CompactShift;
    }
    MoveItem(place.id, r);
  }
}

// The radio must already be checked when this is called: for the range choice OnRangeTextChanged
// looks at it, and would otherwise leave the list empty.
void PagesRangeDialog::OnChoiceClicked(int id) {
  selection_.clear();
  switch (id) {
    case AllPagesId:
      for (int page = 0; page < pageCount_; ++page) selection_.push_back(static_cast<unsigned>(page));
      break;
    case CurrentPageId: selection_.push_back(static_cast<unsigned>(std::max(currentPage_, 0))); break;
    case FirstPageId: selection_.push_back(0); break;
    // For an empty document this gives index 0, where -1 would turn into a huge unsigned number.
    case LastPageId: selection_.push_back(static_cast<unsigned>(std::max(pageCount_ - 1, 0))); break;
    case RangeChoiceId: OnRangeTextChanged(); break;
    default: break;
  }
  // Leaving the range choice wipes its text, so coming back to it starts afresh. Should the wipe
  // be reported as a change, the test in OnRangeTextChanged protects the new selection.
  const bool range = IsChecked(RangeChoiceId);
  if (!range) SetItemText(RangeTextId, L"");
  EnableItem(RangeTextId, range);
}

void PagesRangeDialog::OnRangeTextChanged() {
  // RangeDialogOwner::GetPageRange calls this whatever the choice is; without the test the emptied
  // text would replace the pages of the other four choices.
  if (!IsChecked(RangeChoiceId)) return;
  const Common::NumberList list =
      Common::ParseNumberList(ItemText(RangeTextId), static_cast<std::uint32_t>(pageCount_));
  selection_.assign(list.begin(), list.end());
}

bool PagesRangeDialog::OnCommand(int id) {
  // Relies on the five choices having consecutive ids, 9001 to 9005.
  if (id >= AllPagesId && id <= RangeChoiceId) {
    OnChoiceClicked(id);
    return true;
  }
  // Enter and Esc typed in the panel belong to the dialog it sits in.
  if ((id == Platform::Ui::DialogResult::Ok || id == Platform::Ui::DialogResult::Cancel) && host_) {
    host_->Click(id);
    return true;
  }
  return false;
}

}  // namespace Dialogs
