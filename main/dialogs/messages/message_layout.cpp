#include "main/dialogs/messages/message_layout.h"

#include <algorithm>

namespace Message {

Dialogs::TextExtent MeasureButton(const Dialogs::TextMeasurer& measurer, const std::wstring& caption) {
  const Dialogs::TextExtent extent = measurer.Extent(caption);
  return {std::max(extent.cx + 14, MinButtonWidth), extent.cy + 10};
}

BoxLayout LayOut(TextList& elements, unsigned iconKind, const Buttons& buttons, const Dialogs::TextMeasurer& measurer,
                 int captionWidth) {
  const bool hasIcon = iconKind != Icon::None;
  const int iconSize = hasIcon ? IconSize : 0;
  const int iconOffset = iconSize > 0 ? iconSize + Gap : 0;

  FlowState flow;
  for (const auto& element : elements) element->Layout(measurer, flow, TextLimit - iconOffset);
  const int w = flow.width, h = flow.height;

  std::vector<Dialogs::TextExtent> sizes;
  int row = 0, rowHeight = 0;
  for (const auto& entry : buttons.Entries()) {
    sizes.push_back(MeasureButton(measurer, entry.caption));
    row += sizes.back().cx;
    rowHeight = std::max(rowHeight, sizes.back().cy);
  }
  if (!sizes.empty()) row += Gap * static_cast<int>(sizes.size() - 1);

  BoxLayout box;
  box.width = std::max(std::max(iconOffset + w, row) + 30, captionWidth);
  box.height = std::max(iconSize, h) + (iconSize > 0 ? 72 : 60) + rowHeight;
  if (hasIcon) {
    box.icon = {Gap, Gap};
    if (h > iconSize) box.icon.y += (h - iconSize) / 2;
  }
  const int textX = hasIcon ? Gap + iconOffset : Gap;
  const int textY = iconSize > h ? Gap + (iconSize - h) / 2 : Gap;
  box.text = {textX, textY, textX + w, textY + h};

  int x = (box.width - row) / 2;
  const int y = hasIcon ? box.height - 48 - rowHeight : box.text.bottom + 6;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    box.buttons.push_back({buttons.Entries()[i].id, {x, y, x + sizes[i].cx, y + sizes[i].cy}});
    x += sizes[i].cx + Gap;
  }
  return box;
}

}  // namespace Message
