#include "main/dialogs/messages/ask_password_layout.h"

#include <algorithm>

namespace Dialogs {

AskPasswordLayout AskPasswordLayout::Compute(const std::wstring& prompt, const TextMeasurer& measurer, int editHeight,
                                             TextExtent okSize, TextExtent cancelSize) {
  constexpr int m = Margin;
  int width = MinTextWidth, height = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = prompt.find(L'\n', start);
    std::wstring line = prompt.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    const TextExtent extent = measurer.Extent(line.empty() ? L" " : line);
    width = std::max(width, extent.cx);
    height += extent.cy;
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  AskPasswordLayout layout;
  layout.prompt = {m, m, m + width, m + height};
  layout.clientWidth = width + 2 * m;
  const int buttonHeight = std::max(okSize.cy, cancelSize.cy);
  layout.clientHeight = m + height + m + editHeight + m + buttonHeight + m;
  layout.edit = {m, layout.prompt.bottom + m, layout.clientWidth - m, layout.prompt.bottom + m + editHeight};
  const int top = layout.edit.bottom + m;
  layout.cancel = {layout.clientWidth - m - cancelSize.cx, top, layout.clientWidth - m, top + cancelSize.cy};
  layout.ok = {layout.cancel.left - m - okSize.cx, top, layout.cancel.left - m, top + okSize.cy};
  return layout;
}

}  // namespace Dialogs
