// New fields of the kinds that take text draw their own border: pdftoppm's drawing of the saved
// file shows it, with no form tool drawing the fields' outlines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/objects/write/save_context.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/form_fixture.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/tool_runner.h"

namespace new_field_border_oracle_test {
namespace {

using Manager = Annots::GUIWidgetAnnotationsManager;

// The darkest grey of pdftoppm's pixels (a pixel per point) in a column `x`, over rows `y0`..`y1`
// of page space.
int Darkest(const KeloTest::PageImage& image, float x, float y0, float y1) {
  int darkest = 255;
  const int column = static_cast<int>(x);
  for (int y = image.height - static_cast<int>(y1); y <= image.height - static_cast<int>(y0); ++y) {
    const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y) * image.width + column];
    darkest = std::min(darkest, static_cast<int>((pixel >> 8) & 0xFFu));
  }
  return darkest;
}

TEST(NewFieldBorderOracleTest, FieldsThatTakeTextHaveAVisibleBorder) {
  struct Row {
    const char* what;
    Manager::NewFieldKind kind;
    Math::Point at;
  };
  const Row rows[] = {
      {"text field", Manager::kNewText, {400, 300}},
      {"list box", Manager::kNewListBox, {400, 200}},
      {"combo box", Manager::kNewComboBox, {400, 100}},
  };
  KELO_REQUIRE_TOOL("pdftoppm");
  WidgetsTest::FormView s;
  ASSERT_TRUE(s.loaded);
  for (const Row& row : rows) {
    Manager::NewField field;
    field.kind = row.kind;
    field.point = row.at;
    field.size = Math::Point(120, 40);
    ASSERT_NE(s.Widgets().CreateField(field), nullptr) << row.what;
  }
  const auto saved = s.folder / "saved.pdf";
  Core::SaveContext context;
  ASSERT_EQ(s.document.Save(saved, false, context), 0u);
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const auto out = s.folder / "drawn";
  const auto tool = KeloTest::RunTool(
      "pdftoppm", {"-f", "1", "-l", "1", "-singlefile", "-png", "-r", "72", saved.string(), out.string()});
  ASSERT_TRUE(tool.Succeeded()) << tool;
  const KeloTest::PageImage image = KeloTest::LoadPageImage(out.string() + ".png");
  ASSERT_GT(image.width, 450);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const float bottom = row.at.y + 10, top = row.at.y + 30;
    // The left edge is dark; just inside it and outside it the page stays light.
    EXPECT_LT(Darkest(image, row.at.x + 0.5f, bottom, top), 0x80);
    EXPECT_GT(Darkest(image, row.at.x - 3, bottom, top), 0xF0);
    EXPECT_GT(Darkest(image, row.at.x + 4, bottom, top), 0x80);
  }
}

}  // namespace
}  // namespace new_field_border_oracle_test
