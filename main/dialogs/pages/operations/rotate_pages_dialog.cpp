/*
 * Ties an angle to one of four radio buttons through their consecutive ids and pairs it with the
 * page list of the range panel. A click on the dial changes the angle at once, and OK tests just
 * the page list, since the angle is one of the dial's four values from the constructor on. Some
 * template controls serve for measuring: they are hidden, and their rectangles tell where the side
 * labels and the painted page go.
 */
#include "main/dialogs/pages/operations/rotate_pages_dialog.h"

#include "main/command/command_ids.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/dialog_canvas.h"

namespace Dialogs {

namespace {

constexpr std::uint32_t kDialPageFill = 0xFFFFFF, kDialPageFrame = 0x808080, kDialPageFold = 0xD0D0D0;

Platform::Ui::DialogTemplate RotateTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 300;
  layout.height = 122;
  // The left radio reads "90" like the right one, a quarter turn to the side its label names, but
  // stands for 270.
  layout.controls = {
      {RotatePagesDialog::FrameId, ControlKind::GroupBox, L"", 226, 22, 40, 50},
      {RotatePagesDialog::TopId, ControlKind::RadioButton, L"", 241, 6, 12, 12},
      {RotatePagesDialog::TopLabelId, ControlKind::Static, L"0", 255, 7, 12, 10},
      {RotatePagesDialog::RightId, ControlKind::RadioButton, L"90", 272, 41, 26, 12},
      {RotatePagesDialog::BottomId, ControlKind::RadioButton, L"", 241, 76, 12, 12},
      {RotatePagesDialog::BottomLabelId, ControlKind::Static, L"180", 255, 77, 16, 10},
      {RotatePagesDialog::LeftId, ControlKind::RadioButton, L"90", 198, 41, 26, 12},
      {RotatePagesDialog::LeftAnchorId, ControlKind::PushButton, L"", 198, 54, 26, 4},
      {RotatePagesDialog::RightAnchorId, ControlKind::PushButton, L"", 272, 54, 26, 4},
      {RotatePagesDialog::LeftLabelId, ControlKind::Static, L"Left", 198, 60, 26, 10},
      {RotatePagesDialog::RightLabelId, ControlKind::Static, L"Right", 272, 60, 26, 10},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"Rotate", 188, 102, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 244, 102, 50, 14},
  };
  return layout;
}

std::wstring RotateCaption() { return CommandShortText(CommandId::kRotatePage, L"Rotate"); }

// The ids run clockwise from the top, so the distance from TopId counts quarter turns: BottomId is
// 4203 - 4201 = 2, which gives 180. Reordering the ids would change the angles.
int AngleOfRadio(int radio) { return (radio - RotatePagesDialog::TopId) * 90; }

}  // namespace

// The angle goes to a radio and back, so that it is one the dial can show: 270 stays 270, while 45
// or 360 becomes 0.
RotatePagesDialog::RotatePagesDialog(int pageCount, int currentPage, int angle, Platform::Ui::Window* parent)
    : RangeDialogOwner(pageCount, currentPage, RotateTemplate(), PagesRangeDialog::ListHintId, parent),
      angle_(AngleOfRadio(RadioOf(angle))) {}

int RotatePagesDialog::RadioOf(int angle) {
  switch (angle) {
    case 90: return RightId;
    case 180: return BottomId;
    case 270: return LeftId;
    default: return TopId;
  }
}

void RotatePagesDialog::OnInitDialog() {
  RangeDialogOwner::OnInitDialog();
  // Each side's label stands centred under its anchor.
  for (const auto& [label, anchor] : {std::pair{LeftLabelId, LeftAnchorId}, std::pair{RightLabelId, RightAnchorId}}) {
    const Math::RECT at = ItemRect(anchor);
    Math::RECT r = ItemRect(label);
    // This is the control's width, not the text's, so the texts can be set later. An anchor from
    // 300 to 340 puts a label 30 wide at 305 to 335.
    const int width = r.right - r.left;
    r.left = (at.left + at.right) / 2 - width / 2;
    r.right = r.left + width;
    MoveItem(label, r);
  }
  ShowItem(LeftAnchorId, false);
  ShowItem(RightAnchorId, false);
  // Hidden but still needed: PaintBackground reads its rectangle to place the sheet.
  ShowItem(FrameId, false);
  CreateRangeControl(0, 0, true);
  SetChecked(RadioOf(angle_), true);
  SetCaption(RotateCaption());
  SetItemText(Platform::Ui::DialogResult::Ok, RotateCaption());
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  SetItemText(LeftLabelId, DialogText(L"IDS_LEFT", L"Left"));
  SetItemText(RightLabelId, DialogText(L"IDS_RIGHT", L"Right"));
  UpdateDialogFont();
}

bool RotatePagesDialog::OnCommand(int id) {
  if (id >= TopId && id <= LeftId) {
    angle_ = AngleOfRadio(id);
    return true;
  }
  if (id != Platform::Ui::DialogResult::Ok) return RangeDialogOwner::OnCommand(id);
  if (IsValidSelection(GetPageRange(), false)) {
    EndDialog(Platform::Ui::DialogResult::Ok);
  } else {
    ShowPageWarning(RotateCaption(), L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", this);
  }
  return true;
}

void RotatePagesDialog::PaintBackground(Platform::Ui::DialogCanvas& canvas) {
  // The base class paints first, so that the sheet lies on top of its background.
  RangeDialogOwner::PaintBackground(canvas);
  // A sheet with a folded corner, centred in the dial's frame.
  const Math::RECT frame = ItemRect(FrameId);
  // Three quarters of the frame each way, with the rest split between both sides: a frame of 80 by
  // 100 at (400, 40) gives a sheet of 60 by 75 at (410, 52).
  const int width = (frame.right - frame.left) * 3 / 4, height = (frame.bottom - frame.top) * 3 / 4;
  const int left = frame.left + (frame.right - frame.left - width) / 2;
  const int top = frame.top + (frame.bottom - frame.top - height) / 2;
  const Math::RECT sheet{left, top, left + width, top + height};
  canvas.Fill(sheet, kDialPageFill);
  canvas.Frame(sheet, kDialPageFrame);
  // Taken from the width for both directions, so the crease runs at 45 degrees; a sheet 60 wide
  // gets a fold of 15.
  const int fold = width / 4;
  canvas.FillPolygon(
      {{sheet.right - fold, sheet.top}, {sheet.right, sheet.top + fold}, {sheet.right - fold, sheet.top + fold}},
      kDialPageFold);
}

}  // namespace Dialogs
