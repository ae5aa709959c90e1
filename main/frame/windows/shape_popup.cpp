/*
 * Finds the ribbon's split button for shapes and keeps its icon, texts and check marks in step
 * with the current shape. The button's icon id doubles as the record of that shape. Each operation
 * looks the control up afresh through Find, so no handle is kept between calls, and without a bar
 * or control it changes nothing.
 */
#include "main/frame/windows/shape_popup.h"

#include <algorithm>
#include <array>
#include <vector>

#include "main/command/command_ids.h"
#include "main/command/controls/xtp_action_button.h"
#include "main/ribbon/bar/pdf_ribbon_bar.h"
#include "main/ribbon/bar/ribbon_control_text.h"
#include "platform/ui/ribbon_host.h"

namespace Frame {

namespace {

// The shape entries of the popup's menu.
constexpr std::array<int, 11> kEntries = {CommandId::kLine,     CommandId::kArrow,      CommandId::kDoubleArrow,
                                          CommandId::kTriangle, CommandId::kBlockArrow, CommandId::kBraces,
                                          CommandId::kMultiply, CommandId::kExplosion,  CommandId::kStar,
                                          CommandId::kEllipse,  CommandId::kRectangle};

}  // namespace

// Returns the control's handle, with 0 meaning none. Both id and kind must match, so a control of
// another kind with the same id is passed over.
int ShapePopup::Find() const {
  if (!bar_) return 0;
  Platform::Ui::RibbonHost& host = bar_->Host();
  const int group = bar_->FindGroup(bar_->FindTab(CommandId::kReviewTab), CommandId::kShapesGroup);
  if (group == 0) return 0;
  for (const int control : host.Children(group))
    if (host.GetId(control) == CommandId::kShapes &&
        host.GetKind(control) == Platform::Ui::RibbonHost::ControlKind::SplitPopup)
      return control;
  return 0;
}

int ShapePopup::GetShape() const {
  const int handle = Find();
  const Command::XTPActionButton* popup = handle ? bar_->ControlAt(handle) : nullptr;
  return popup ? popup->GetIconId() : 0;
}

void ShapePopup::ShowShape(int shape) {
  const int handle = Find();
  Command::XTPActionButton* popup = handle ? bar_->ControlAt(handle) : nullptr;
  if (!popup) return;
  Platform::Ui::RibbonHost& host = bar_->Host();
  // Only the icon is skipped when unchanged; the texts below are written on every call, to the
  // button object and the host alike.
  if (popup->GetIconId() != shape) {
    popup->SetIconId(shape);
    host.SetIconId(handle, shape);
  }
  const Ribbon::RibbonControlTexts texts =
      Ribbon::RibbonControlText::Split(Ribbon::RibbonControlText::Of(shape), shape, false);
  if (texts.tooltip) {
    popup->SetTooltip(*texts.tooltip);
    host.SetTooltip(handle, *texts.tooltip);
  }
  if (texts.description) {
    popup->SetDescription(*texts.description);
    host.SetDescription(handle, *texts.description);
  }
  if (texts.caption) {
    popup->SetCaption(*texts.caption);
    host.SetCaption(handle, *texts.caption);
  }
}

void ShapePopup::CheckEntry(int shape) {
  const int handle = Find();
  if (!handle) return;
  Platform::Ui::RibbonHost& host = bar_->Host();
  // The menu and the menus nested in it; hidden entries are left as they are.
  std::vector<int> items = host.Children(handle);
  // The list grows during the walk, so it is indexed: push_back may invalidate iterators. With A
  // and B at the top and C under A, the order is A, B, C.
  for (std::size_t at = 0; at < items.size(); ++at) {
    const int item = items[at];
    // Children are queued before the hidden test, so visible entries under a hidden item are still
    // reached.
    for (const int child : host.Children(item)) items.push_back(child);
    const int id = host.GetId(item);
    if (host.IsHidden(item) || std::find(kEntries.begin(), kEntries.end(), id) == kEntries.end()) continue;
    if (Command::XTPActionButton* entry = bar_->ControlAt(item)) {
      // A shape outside kEntries, such as 0, leaves every visited entry unchecked.
      if (id == shape)
        entry->Check();
      else
        entry->Uncheck();
    } else {
      host.SetChecked(item, id == shape);
    }
  }
}

// Marks the split button itself; its menu entries are CheckEntry's concern.
void ShapePopup::SetChecked(bool checked) {
  const int handle = Find();
  Command::XTPActionButton* popup = handle ? bar_->ControlAt(handle) : nullptr;
  if (!popup) return;
  if (checked)
    popup->Check();
  else
    popup->Uncheck();
}

}  // namespace Frame
