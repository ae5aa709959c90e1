#pragma once
// How a ribbon control's caption, tooltip and description come from the text of its id. A text
// has the form description, line break, caption; a text without a line break is all three. Two
// ids stand apart: the OCR download label (CommandId::kOcrDownloadLabel) takes its markup as its caption alone, and the
// toolbar's page field (an edit of id 2314) gets no caption.

#include <optional>
#include <string>

#include "main/command/command_ids.h"

namespace Ribbon {

struct RibbonControlTexts {
  // Unset: that text is left as it was.
  std::optional<std::wstring> caption;
  std::optional<std::wstring> tooltip;
  std::optional<std::wstring> description;
};

class RibbonControlText {
 public:
  RibbonControlText() = delete;

  // The text of a control's id in the current language: the product name in place of the
  // placeholder of 2362, 2624 and 2676, the key "IDC_PAGE_SETUP_PAGE_SIZE" for 11549.
  static std::wstring Of(int id);
  static RibbonControlTexts Split(const std::wstring& text, int id, bool actionEdit);
};

}  // namespace Ribbon
