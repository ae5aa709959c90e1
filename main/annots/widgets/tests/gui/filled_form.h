#pragma once
// What the form-filling tests of the view share: the view point of a field's middle, clicks there
// and beside every field, and the value pdftk reads back for a field of a saved file.

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "main/view/window/document_view.h"
#include "testing/tool_runner.h"

namespace FormFillTest {

inline Math::IntegerPoint Middle(View::DocumentView& view, const Math::Rectangle& rect, int page = 0) {
  const Math::Point at = view.PageToView(page, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, true);
  return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
}

inline void Click(View::DocumentView& view, const Math::IntegerPoint& at) {
  view.OnLButtonDown(0, at);
  view.OnLButtonUp(0, at);
}

// The view's corner lies beside every field.
inline void ClickBeside(View::DocumentView& view) { Click(view, {1, 1}); }

// The FieldValue line pdftk lists for the field; empty when it lists none.
inline std::string PdftkValue(const std::filesystem::path& pdf, const std::string& name) {
  const auto dumped = KeloTest::RunTool("pdftk", {pdf.string(), "dump_data_fields_utf8"});
  std::istringstream lines(dumped.output);
  bool inField = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "---") inField = false;
    if (line == "FieldName: " + name) inField = true;
    if (inField && line.rfind("FieldValue: ", 0) == 0) return line.substr(12);
  }
  return {};
}

}  // namespace FormFillTest
