// Tiling and shading patterns painted on fills and strokes look as pdftoppm renders the same
// file, at 72 and 288 dpi: a step equal to and larger than the BBox, an offset BBox whose cells
// overlap, an uncoloured pattern, a scaled pattern matrix, a step above 1024 and shading
// patterns.

#include <gtest/gtest.h>

#include <sstream>

#include "core/content/elements/vector_image.h"
#include "core/content/shadings/tests/shading_pages.h"

namespace pattern_render_oracle_test {
namespace {

// In points. Four columns 98 apart and two rows 100 apart fit on the page.
constexpr float kWidth = 400, kHeight = 200;

// One pattern and the operators that show it. {P} stands for the pattern's resource name; X2, Y2
// and X3 are further points of the stroked path.
struct Cell {
  const char* pattern;
  std::string object;
  // How the cell at (x, y) paints; "X" and "Y" stand for its corner.
  std::string paint = "/Pattern cs /{P} scn X Y 90 90 re f";
};

// The search resumes behind the inserted text, so a replacement containing the searched text does
// not loop. The searched text must not be empty.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string Tiling(const std::string& entries, const std::string& content) {
  return ShadingPages::TextStream("/PatternType 1 /TilingType 1 /Resources << >> " + entries, content);
}

TEST(PatternRenderOracleTest, PatternsPaintFillsAndStrokesAsPdftoppmRendersThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  const std::string axial =
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 90 0] /Extend [true true] /Function << "
      "/FunctionType 2 /Domain [0 1] /C0 [1 0.8 0] /C1 [0.1 0 0.7] /N 1 >> >>";
  // The order matters: index 6 lands at x = 5 + 2 * 98 = 201 and index 7 at 299, the offsets
  // written into the matrices of the two shading patterns. Index 5 shows the window from 103 to
  // 193, where the squares of the large cell lie.
  const std::vector<Cell> cells = {
      {"Even",
       Tiling("/PaintType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10", "1 0 0 rg 0 0 5 5 re f 0 0 1 rg 5 5 5 5 re f")},
      {"Gap", Tiling("/PaintType 1 /BBox [0 0 8 8] /XStep 12 /YStep 12", "0 0.6 0 rg 0 0 8 8 re f")},
      {"Overlap", Tiling("/PaintType 1 /BBox [5 5 20 20] /XStep 10 /YStep 10",
                         "0.8 0 0.8 rg 5 5 13 3 re f 0 0 0 rg 7 9 2 2 re f")},
      {"Uncoloured", Tiling("/PaintType 2 /BBox [0 0 10 10] /XStep 10 /YStep 10", "0 0 7 7 re f 8 8 2 2 re f"),
       "/Stencil cs 0 0.5 1 /{P} scn X Y 90 90 re f"},
      {"Scaled", Tiling("/PaintType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 /Matrix [2 0 0 2 3 1]",
                        "1 0.5 0 rg 0 0 5 10 re f 0 0.3 0.3 rg 5 0 5 5 re f")},
      {"Large", Tiling("/PaintType 1 /BBox [0 0 1100 1100] /XStep 1100 /YStep 1100",
                       "0 0 1 rg 110 10 40 40 re f 1 0 0 rg 160 60 20 20 re f")},
      {"Shaded", "<< /PatternType 2 /Matrix [1 0 0 1 201 5] /Shading " + axial + " >>"},
      {"Stroked", "<< /PatternType 2 /Matrix [1 0 0 1 299 5] /Shading " + axial + " >>",
       "/Pattern CS /{P} SCN 12 w X Y m X2 Y2 l X3 Y l S"},
  };
  std::ostringstream resources, content;
  std::vector<std::string> objects;
  resources << "<< /ColorSpace << /Stencil [/Pattern /DeviceRGB] >> /Pattern <<";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // References count from 5 in the order in which the objects are handed to PagePdf.
    resources << " /" << cells[i].pattern << " " << 5 + i << " 0 R";
    const int x = 5 + static_cast<int>(i % 4) * 98, y = 105 - static_cast<int>(i / 4) * 100;
    std::string paint = Replace(cells[i].paint, "{P}", cells[i].pattern);
    // The longer placeholders go before X and Y; otherwise X2 would turn into 3042 once X became
    // 304. The pattern names put in first contain neither letter.
    paint = Replace(Replace(paint, "X2", std::to_string(x + 45)), "Y2", std::to_string(y + 80));
    paint = Replace(paint, "X3", std::to_string(x + 80));
    paint = Replace(Replace(paint, "X", std::to_string(x + (i == 7 ? 5 : 0))), "Y", std::to_string(y + 5));
    content << "q " << paint << " Q\n";
    objects.push_back(cells[i].object);
  }
  resources << " >> >>";

  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "patterns.pdf";
  KeloTest::WriteFile(pdf, ShadingPages::PagePdf(kWidth, kHeight, resources.str(), content.str(), objects));
  ShadingPages::LoadedPage page(pdf);
  ASSERT_TRUE(page.IsLoaded());
  // Each cell must parse to one element, so a dropped or split cell fails here and not as a vague
  // image difference.
  ASSERT_EQ(page.Root().GetCount(), cells.size());
  // 72 dpi gives one pixel per point and 288 gives four, so tiles are built at two resolutions.
  for (int dpi : {72, 288}) ShadingPages::ExpectRendersLike("pdftoppm", pdf, page, kWidth, kHeight, dpi, folder);
}

}  // namespace
}  // namespace pattern_render_oracle_test
