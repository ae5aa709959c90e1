// Images placed by the view's rule in a real view: their size follows their resolution and the
// zoom, their top-left corner the first page shown or the active header, whose every page then
// shows them; the saved copies read back with pdfimages and qpdf.

#include <map>
#include <regex>
#include <sstream>

#include "core/content/images/raster_image.h"
#include "core/document/history/action_history.h"
#include "main/tools/edit/image_placement.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "platform/child_process.h"
#include "testing/colontitle_fixture.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/whole_file.h"

namespace image_placement_oracle_test {
namespace {

namespace fs = std::filesystem;
using ContentViewTest::ContentView;

fs::path MakePng(const fs::path& folder, int width, int height, int dpi) {
  const auto path = folder / ("Bild-" + std::to_string(width) + "-" + std::to_string(dpi) + ".png");
  const auto script = KeloTest::SourcePath("main/tools/tests/gui/make_png.py");
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {script.string(), std::to_string(width), std::to_string(height), std::to_string(dpi), path.string()});
  EXPECT_EQ(made.exitStatus, 0) << made.errors;
  return path;
}

// Page number to the sizes of the images `pdfimages -list` shows on it ("image" rows only).
std::map<int, std::vector<std::pair<int, int>>> ImagesByPage(const fs::path& pdf) {
  const auto listed = KeloTest::RunTool("pdfimages", {"-list", pdf.string()});
  EXPECT_TRUE(listed.Succeeded()) << listed;
  std::map<int, std::vector<std::pair<int, int>>> pages;
  const std::regex row(R"(^\s*(\d+)\s+\d+\s+image\s+(\d+)\s+(\d+))");
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, row))
      pages[std::stoi(match[1])].emplace_back(std::stoi(match[2]), std::stoi(match[3]));
  }
  return pages;
}

// The element's unit square in view pixels on page `index`.
Math::Rectangle ViewRectOf(ContentView& s, int index, const Core::RasterImage& image) {
  const Math::MatrixElements m = image.GetParams().matrix.GetElements();
  const Math::Point a = s.view->PageToView(index, Math::Point(m.e, m.f), true);
  const Math::Point b = s.view->PageToView(index, Math::Point(m.e + m.a + m.c, m.f + m.b + m.d), true);
  return Math::Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

TEST(ImagePlacementOracleTest, AnImageFileCoversItsResolutionTimesTheZoomFromTheFirstShownPage) {
  KELO_REQUIRE_TOOL("pdfimages");
  struct Row {
    float zoom;
    int width, height, dpi;
    float viewWidth, viewHeight;  // view pixels
  };
  const Row rows[] = {
      {200, 300, 150, 150, 384, 192},  // 2 x 1 inches at 96 pixels an inch, doubled
      {100, 300, 150, 150, 192, 96},
      {50, 192, 96, 96, 96, 48},
      {150, 80, 40, 300, 38.4f, 19.2f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.zoom);
    KeloTest::ScratchFolder scratch;
    const fs::path pdf = scratch.Path() / "Café.pdf";
    KeloTest::WriteFile(pdf, ColontitleTest::PagesPdf(2));
    ContentView s(pdf, row.zoom);
    ASSERT_TRUE(s.loaded);
    Tools::ImagePlacement placement(*s.view, s.document);
    const std::shared_ptr<View::PageInfo> first = placement.FindInsertionPage();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetPageIndex(), 0);
    Core::RasterImage* placed = placement.InsertFile(MakePng(scratch.Path(), row.width, row.height, row.dpi));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(s.document.GetActionHistory().GetLast(), 0) << "one step";
    const Math::Rectangle covered = ViewRectOf(s, 0, *placed);
    EXPECT_NEAR(covered.GetWidth(), row.viewWidth, 0.5);
    EXPECT_NEAR(covered.GetHeight(), row.viewHeight, 0.5);
    EXPECT_NEAR(covered.left, first->GetRect().left, 0.5);
    EXPECT_NEAR(covered.top, first->GetRect().top, 0.5);

    s.document.GetActionHistory().Undo(&s.document);
    EXPECT_TRUE(s.Elements(Core::EPEK_RasterImage).empty());
    s.document.GetActionHistory().Redo(&s.document);
    ASSERT_EQ(s.Elements(Core::EPEK_RasterImage).size(), 1u);

    const fs::path saved = s.Save("eingefügt.pdf");
    EXPECT_TRUE(KeloTest::QpdfCheck(saved));
    const auto images = ImagesByPage(saved);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images.begin()->first, 1);
    EXPECT_EQ(images.begin()->second, (std::vector<std::pair<int, int>>{{row.width, row.height}}));
  }
}

TEST(ImagePlacementOracleTest, InsideTheActiveHeaderAnImageShowsOnEveryPageOfTheHeader) {
  KELO_REQUIRE_TOOL("pdfimages");
  struct Row {
    const char* name;
    std::int32_t kind;
    std::vector<int> shown;  // page numbers with the image once saved
  };
  const Row rows[] = {
      {"every page", Core::AllPages, {1, 2, 3}},
      {"odd pages", Core::OddPages, {1, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KeloTest::ScratchFolder scratch;
    const fs::path pdf = scratch.Path() / "Документы Café.pdf";
    KeloTest::WriteFile(pdf, ColontitleTest::PagesPdf(3));
    ContentView s(pdf);
    ASSERT_TRUE(s.loaded);
    auto item = ColontitleTest::AddItem(s.document, row.kind, "BT /F1 12 Tf 40 370 Td (Quarterly Report) Tj ET\n");
    Core::CoreColontitleMng& manager = ColontitleTest::Manager(s.document);
    ASSERT_TRUE(manager.SetActiveAt(Math::Point(60, 374), 0, Math::Matrix()));
    const int before = s.document.GetActionHistory().GetLast();
    Tools::ImagePlacement placement(*s.view, s.document);
    Core::RasterImage* placed = placement.InsertFile(MakePng(scratch.Path(), 40, 20, 96));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(item->GetImageCount(), 1);
    EXPECT_TRUE(s.Elements(Core::EPEK_RasterImage).empty()) << "held by the header, not the page";
    EXPECT_EQ(s.document.GetActionHistory().GetLast(), before + 1) << "one step";
    // Its top-left corner at the header's.
    Math::Rectangle header = item->GetBoundingRect();
    header.Normalize();
    const Math::MatrixElements m = placed->GetParams().matrix.GetElements();
    EXPECT_NEAR(m.e, header.left, 0.5);
    EXPECT_NEAR(m.f + m.d, header.top, 0.5);
    EXPECT_NEAR(m.a, 30, 0.01);
    EXPECT_NEAR(m.d, 15, 0.01);

    s.document.GetActionHistory().Undo(&s.document);
    EXPECT_EQ(item->GetImageCount(), 0);
    EXPECT_TRUE(s.Elements(Core::EPEK_RasterImage).empty());
    s.document.GetActionHistory().Redo(&s.document);
    EXPECT_EQ(item->GetImageCount(), 1);

    const fs::path saved = s.Save("сохранён.pdf");
    EXPECT_TRUE(KeloTest::QpdfCheck(saved));
    const auto images = ImagesByPage(saved);
    std::vector<int> pages;
    for (const auto& [page, sizes] : images) {
      pages.push_back(page);
      EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{40, 20}})) << page;
    }
    EXPECT_EQ(pages, row.shown);
  }
}

// The picture make_png.py draws, as the samples of a binary PPM: a red band over the left quarter
// of a blue field.
std::string PictureSamples(int width, int height) {
  std::string samples;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) samples += x < width / 4 ? "\xd0\x20\x20" : "\x20\x40\xd0";
  return samples;
}

// The first image of the saved file as pdfimages writes it: "-j" keeps a JPEG's own bytes, any
// other image comes out as a PPM.
std::string ExtractedImage(const fs::path& pdf, const fs::path& folder) {
  const auto extracted =
      KeloTest::RunTool("pdfimages", {"-j", "-f", "1", "-l", "1", pdf.string(), (folder / "out").string()});
  EXPECT_TRUE(extracted.Succeeded()) << extracted;
  for (const char* name : {"out-000.jpg", "out-000.ppm"})
    if (fs::exists(folder / name)) return KeloTest::ReadFile(folder / name);
  return {};
}

TEST(ImagePlacementOracleTest, ALosslessPictureStaysLosslessAndAJpegKeepsItsBytes) {
  KELO_REQUIRE_TOOL("pdfimages");
  KELO_REQUIRE_TOOL("cjpeg");
  KELO_REQUIRE_TOOL("qpdf");
  constexpr int kWidth = 300, kHeight = 150;
  struct Row {
    const char* name;
    bool jpeg;
    const char* encoding;  // as pdfimages -list names it
  };
  const Row rows[] = {{"PNG", false, "image"}, {"JPEG", true, "jpeg"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KeloTest::ScratchFolder scratch;
    fs::path picture = MakePng(scratch.Path(), kWidth, kHeight, 150);
    const std::string ppm = "P6\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n255\n";
    if (row.jpeg) {
      const fs::path source = scratch.Path() / "Bild.ppm";
      KeloTest::WriteFile(source, ppm + PictureSamples(kWidth, kHeight));
      picture = scratch.Path() / "Bild Café.jpg";
      const auto made = KeloTest::RunTool("cjpeg", {"-quality", "90", "-outfile", picture.string(), source.string()});
      ASSERT_TRUE(made.Succeeded()) << made;
    }
    const fs::path pdf = scratch.Path() / "Café.pdf";
    KeloTest::WriteFile(pdf, ColontitleTest::PagesPdf(1));
    ContentView s(pdf);
    ASSERT_TRUE(s.loaded);
    ASSERT_NE(Tools::ImagePlacement(*s.view, s.document).InsertFile(picture), nullptr);
    const fs::path saved = s.Save("eingefügt.pdf");
    EXPECT_TRUE(KeloTest::QpdfCheck(saved));
    const auto listed = KeloTest::RunTool("pdfimages", {"-list", saved.string()});
    EXPECT_NE(listed.output.find(std::string(" ") + row.encoding + " "), std::string::npos) << listed.output;
    const fs::path folder = scratch.Path() / "extracted";
    fs::create_directories(folder);
    const std::string extracted = ExtractedImage(saved, folder);
    if (row.jpeg) {
      EXPECT_EQ(extracted, KeloTest::ReadFile(picture)) << "the file's own bytes";
    } else {
      EXPECT_EQ(extracted, ppm + PictureSamples(kWidth, kHeight)) << "every sample as drawn";
      const auto objects = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", saved.string()});
      EXPECT_NE(objects.output.find("\"/Predictor\": 15"), std::string::npos) << "Flate under the PNG predictors";
    }
  }
}

}  // namespace
}  // namespace image_placement_oracle_test
