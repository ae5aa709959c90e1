#pragma once
// What the form tests of the program's view read back with outside tools: a field's entry in
// qpdf's acroform report, the values pdftk lists, and the view's pixels over a rectangle of the
// page against pdftoppm's drawing of the saved file at the placed size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "common/math/rectangle.h"
#include "main/view/layout/page_info.h"
#include "main/view/window/document_view.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_json.h"
#include "testing/tool_runner.h"

namespace FormOracle {

// The field's entry in qpdf's acroform report (its first widget's); null when it has none.
inline KeloTest::Json AcroFormField(const std::filesystem::path& pdf, const std::string& name) {
  const auto listed = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", pdf.string()});
  const KeloTest::Json report = KeloTest::Json::parse(listed.output, nullptr, false);
  for (const auto& field : report["acroform"]["fields"])
    if (field.value("fullname", "") == name) return field;
  ADD_FAILURE() << "no field " << name << " in " << listed.output;
  return {};
}

// Every field's FieldValue line of pdftk's report, by name; a field without one is left out.
inline std::map<std::string, std::string> PdftkValues(const std::filesystem::path& pdf) {
  const auto dumped = KeloTest::RunTool("pdftk", {pdf.string(), "dump_data_fields_utf8"});
  std::map<std::string, std::string> values;
  std::istringstream lines(dumped.output);
  std::string name;
  for (std::string line; std::getline(lines, line);) {
    if (line == "---") name.clear();
    if (line.rfind("FieldName: ", 0) == 0) name = line.substr(11);
    if (!name.empty() && line.rfind("FieldValue: ", 0) == 0) values[name] = line.substr(12);
  }
  return values;
}

inline Math::Point Centre(const Math::Rectangle& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

inline Math::IntegerPoint Middle(View::DocumentView& view, const Math::Rectangle& rect) {
  const Math::Point at = view.PageToView(0, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, true);
  return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
}

inline KeloTest::PageImage Crop(const KeloTest::PageImage& image, int left, int top, int width, int height) {
  KeloTest::PageImage part;
  part.width = width;
  part.height = height;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      part.pixels.push_back(image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                         static_cast<std::size_t>(x)]);
  return part;
}

// The view's first page over `rect` (page space) against pdftoppm's drawing of `pdf` at the
// size the view placed the page at.
inline void ExpectRectLikePdftoppm(View::DocumentView& view, const std::filesystem::path& pdf,
                                   const Math::Rectangle& rect, const std::filesystem::path& folder) {
  const auto placed = view.GetPageManager().GetVisiblePage(0);
  ASSERT_NE(placed, nullptr);
  const Math::Rectangle page = placed->GetPageRect();
  const int left = static_cast<int>(std::floor(std::min(page.left, page.right)));
  const int top = static_cast<int>(std::floor(std::min(page.top, page.bottom)));
  const int width = static_cast<int>(std::lround(page.GetWidth()));
  const int height = static_cast<int>(std::lround(std::fabs(page.GetHeight())));
  const auto reference = folder / "reference";
  const auto tool =
      KeloTest::RunTool("pdftoppm", {"-f", "1", "-l", "1", "-singlefile", "-png", "-scale-to-x", std::to_string(width),
                                     "-scale-to-y", std::to_string(height), pdf.string(), reference.string()});
  ASSERT_TRUE(tool.Succeeded()) << tool;
  const KeloTest::PageImage expected = KeloTest::LoadPageImage(reference.string() + ".png");
  const KeloTest::PageImage shown = KeloTest::Grab(view.GetWindow());
  ASSERT_EQ(expected.width, width);
  // The rectangle in view pixels, one pixel in from its edges.
  const Math::Point a = view.PageToView(0, {rect.left, rect.top}, true);
  const Math::Point b = view.PageToView(0, {rect.right, rect.bottom}, true);
  const int x0 = static_cast<int>(std::ceil(std::min(a.x, b.x))) + 1;
  const int y0 = static_cast<int>(std::ceil(std::min(a.y, b.y))) + 1;
  const int x1 = static_cast<int>(std::floor(std::max(a.x, b.x))) - 1;
  const int y1 = static_cast<int>(std::floor(std::max(a.y, b.y))) - 1;
  ASSERT_GT(x1 - x0, 4);
  ASSERT_GT(y1 - y0, 4);
  ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= shown.width && y1 <= shown.height);
  const auto comparison = KeloTest::ComparePages(Crop(expected, x0 - left, y0 - top, x1 - x0, y1 - y0),
                                                 Crop(shown, x0, y0, x1 - x0, y1 - y0));
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
}

}  // namespace FormOracle
