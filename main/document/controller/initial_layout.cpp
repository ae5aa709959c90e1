/*
 * Turns a page-layout name into a layout number by exact, case-sensitive comparison; an empty name
 * falls back to the setting and an unknown one gives nothing.
 */
#include "main/document/controller/initial_layout.h"

namespace Documents {

std::optional<int> InitialLayout(const std::string& pageLayout, int pageCount, int layoutSetting) {
  // One page with setting 4 gives 0; two pages with setting 4 stay at 4.
  if (pageLayout.empty()) return pageCount == 1 && layoutSetting == 4 ? 0 : layoutSetting;
  if (pageLayout == "SinglePage") return 0;
  if (pageLayout == "OneColumn") return 1;
  if (pageLayout == "TwoPageLeft" || pageLayout == "TwoPageRight") return 2;
  if (pageLayout == "TwoColumnLeft" || pageLayout == "TwoColumnRight") return 3;
  return std::nullopt;
}

}  // namespace Documents
