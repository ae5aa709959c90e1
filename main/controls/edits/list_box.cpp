#include "main/controls/edits/list_box.h"

namespace Controls {

ListBox::ItemLayout ListBox::Layout(const Math::RECT& item, int iconWidth, int iconHeight, int textHeight) {
  ItemLayout layout;
  layout.icon = iconWidth > 0 && iconHeight > 0;
  if (layout.icon)
    layout.iconAt = {item.left + (kIconWidth - iconWidth) / 2, item.top + (kItemHeight - iconHeight) / 2};
  layout.text = item;
  layout.text.left += kGap + kIconWidth;
  layout.text.top += (kItemHeight - textHeight) / 2;
  return layout;
}

ListBox::Background ListBox::ChooseBackground(bool selected, bool drawEntire, bool selectionChanged) {
  if (selected && (drawEntire || selectionChanged)) return Background::Highlight;
  if (!selected && selectionChanged) return Background::Window;
  return Background::Keep;
}

ListBox::TextColour ListBox::ChooseTextColour(bool selected, bool disabled) {
  if (selected) return TextColour::HighlightText;
  return disabled ? TextColour::GrayText : TextColour::WindowText;
}

}  // namespace Controls
