// The image commands' edits on real files in a real view: a crop ended by the crop command, a
// resolution lowered, an image file placed, an unreadable file refused; the saved copies read back
// with pdfimages, mutool and qpdf.

#include <regex>

#include "core/content/elements/graphics_object.h"
#include "main/tools/edit/image_edits.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "main/tools/transform/crop_transformer.h"
#include "main/tools/transform/image_transformer.h"
#include "platform/child_process.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"

namespace image_edits_oracle_test {
namespace {

using ContentViewTest::ContentView;

struct ListedImage {
  std::string type;
  int width = 0;
  int height = 0;
};

// The rows of `pdfimages -list`.
std::vector<ListedImage> ListImages(const std::filesystem::path& pdf) {
  const auto listed = KeloTest::RunTool("pdfimages", {"-list", pdf.string()});
  std::vector<ListedImage> rows;
  const std::regex row(R"(^\s*\d+\s+\d+\s+(\w+)\s+(\d+)\s+(\d+))");
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, row)) rows.push_back({match[1], std::stoi(match[2]), std::stoi(match[3])});
  }
  return rows;
}

std::filesystem::path MakePng(const std::filesystem::path& folder, int width, int height, int dpi) {
  const auto path = folder / ("image-" + std::to_string(width) + "-" + std::to_string(dpi) + ".png");
  const auto script = KeloTest::SourcePath("main/tools/tests/gui/make_png.py");
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {script.string(), std::to_string(width), std::to_string(height), std::to_string(dpi), path.string()});
  EXPECT_EQ(made.exitStatus, 0) << made.errors;
  return path;
}

Math::MatrixElements MatrixOf(Core::PageElement* element) {
  return static_cast<Core::GraphicsObject*>(element)->GetParams().matrix.GetElements();
}

TEST(ImageEditsOracleTest, ACropEndedByTheCropCommandIsOneStepAndSavesTheCroppedImage) {
  KELO_REQUIRE_TOOL("pdfimages");
  KELO_REQUIRE_TOOL("mutool");
  const auto sample = KeloTest::SamplePath("fpdf-images-smask.pdf");
  KELO_REQUIRE_FILE(sample);
  ContentView s(sample, 200);
  ASSERT_TRUE(s.loaded);
  // The gray image with a soft mask.
  Core::PageElement* image = s.Elements(Core::EPEK_RasterImage)[2];
  const Math::MatrixElements m = MatrixOf(image);
  s.Click(m.e + m.a / 2, m.f + m.d / 2);
  ASSERT_TRUE(s.tools->StartCrop());
  s.view->SetTool(View::DocumentView::kCrop);
  ASSERT_NE(dynamic_cast<Tools::CropTransformer*>(s.tools->GetTransformer()), nullptr);
  // The right side pulled in by a quarter of the image.
  const Math::IntegerPoint right = s.At(m.e + m.a, m.f + m.d / 2);
  const Math::IntegerPoint in{right.x - static_cast<int>(m.a / 4 * s.PixelsPerUnit()), right.y};
  s.DragPixels(right, in);
  const float kept = (s.PagePoint(in).x - m.e) / m.a;
  // Pressed again, the crop command ends the crop.
  int page = -1;
  Core::GraphicsObject* cropped = s.tools->FinishCrop(page);
  ASSERT_EQ(cropped, image);
  s.view->SetTool(View::DocumentView::kEdit);
  s.tools->SelectElement(page, *cropped);
  EXPECT_NE(dynamic_cast<Tools::ImageTransformer*>(s.tools->GetTransformer()), nullptr);
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), 0);
  const Math::MatrixElements after = MatrixOf(image);
  EXPECT_NEAR(after.a, m.a * kept, 0.01);
  EXPECT_NEAR(after.e, m.e, 0.01);

  const auto saved = s.Save("cropped.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const auto rows = ListImages(saved);
  ASSERT_EQ(rows.size(), 7u);
  // The image and its mask keep the left part of their columns, all their rows.
  EXPECT_NEAR(rows[2].width, 104 * kept, 1);
  EXPECT_EQ(rows[2].height, 71);
  EXPECT_EQ(rows[3].type, "smask");
  EXPECT_EQ(rows[3].width, rows[2].width);
  const auto traced = ContentViewTest::TracedImages(saved);
  ASSERT_EQ(traced.size(), 5u);
  EXPECT_NEAR(traced[2][0], m.a * kept, 0.01);
}

TEST(ImageEditsOracleTest, ACropEndedWithoutAChangeOrAfterItsImageWentRecordsAsItShould) {
  KeloTest::ScratchFolder scratch;
  const auto png = MakePng(scratch.Path(), 960, 480, 96);
  const auto pdf = ContentViewTest::WriteContentPdf(scratch.Path() / "blank.pdf", "", {}, {}, "0 0 842 595");
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  // A 960 x 480 picture at 96 dots per inch lands at 720 x 360 units in the middle of the page.
  Tools::ImageEdits::InsertImageFile(&s.document, 0, png);
  auto images = s.Elements(Core::EPEK_RasterImage);
  ASSERT_EQ(images.size(), 1u);
  const Math::MatrixElements placed = MatrixOf(images[0]);
  EXPECT_NEAR(placed.a, 720, 0.1);
  EXPECT_NEAR(placed.d, 360, 0.1);
  EXPECT_NEAR(placed.e + placed.a / 2, 421, 0.1);
  EXPECT_NEAR(placed.f + placed.d / 2, 297.5, 0.1);
  ASSERT_EQ(s.document.GetActionHistory().GetLast(), 0);

  // Ended without a change: one step that changes nothing.
  s.Click(421, 297);
  ASSERT_TRUE(s.tools->StartCrop());
  int page = -1;
  EXPECT_EQ(s.tools->FinishCrop(page), images[0]);
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), 1);
  EXPECT_TRUE(static_cast<Core::GraphicsObject*>(images[0])->GetParams().matrix ==
              Math::Matrix(placed.a, placed.b, placed.c, placed.d, placed.e, placed.f));

  // The image taken away by undo while its crop frame shows: ending the crop records nothing.
  s.tools->SelectElement(0, *static_cast<Core::GraphicsObject*>(images[0]));
  ASSERT_TRUE(s.tools->StartCrop());
  s.document.GetActionHistory().Undo(&s.document);
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_TRUE(s.Elements(Core::EPEK_RasterImage).empty());
  EXPECT_EQ(s.tools->FinishCrop(page), nullptr);
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), 1);
  EXPECT_EQ(s.tools->GetTransformer(), nullptr);
}

TEST(ImageEditsOracleTest, AnImageFileIsPlacedAtItsResolutionAndLoweredByTheResolutionCommands) {
  KELO_REQUIRE_TOOL("pdfimages");
  KeloTest::ScratchFolder scratch;
  const auto pdf = ContentViewTest::WriteContentPdf(scratch.Path() / "blank.pdf", "");
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  // 960 x 480 pixels at 192 dots per inch: 360 x 180 units.
  Tools::ImageEdits::InsertImageFile(&s.document, 0, MakePng(scratch.Path(), 960, 480, 192));
  auto images = s.Elements(Core::EPEK_RasterImage);
  ASSERT_EQ(images.size(), 1u);
  const Math::MatrixElements placed = MatrixOf(images[0]);
  EXPECT_NEAR(placed.a, 360, 0.1);
  EXPECT_NEAR(placed.d, 180, 0.1);
  EXPECT_NEAR(placed.e + placed.a / 2, 306, 0.1);
  s.Click(placed.e + 10, placed.f + 10);
  const auto resolution = Tools::ImageEdits::SelectedResolution(*s.tools);
  ASSERT_TRUE(resolution);
  EXPECT_NEAR(*resolution, 192, 0.1);
  // Never raised; lowered to 96, then the image holds half its pixels each way.
  EXPECT_FALSE(Tools::ImageEdits::ChangeResolution(*s.tools, &s.document, 300));
  EXPECT_TRUE(Tools::ImageEdits::ChangeResolution(*s.tools, &s.document, 96));
  EXPECT_NEAR(*Tools::ImageEdits::SelectedResolution(*s.tools), 96, 0.5);
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), 1);
  const auto saved = s.Save("lowered.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const auto rows = ListImages(saved);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].width, 480);
  EXPECT_EQ(rows[0].height, 240);
}

TEST(ImageEditsOracleTest, AnUnreadableImageFileIsReportedAndLeavesThePageAsItWas) {
  KeloTest::ScratchFolder scratch;
  const auto pdf = ContentViewTest::WriteContentPdf(scratch.Path() / "blank.pdf", "0 0 1 rg 10 10 50 50 re f\n");
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  const auto junk = scratch.Path() / "junk.png";
  std::ofstream(junk, std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
  for (const auto& path : {junk, scratch.Path() / "missing.png"}) {
    SCOPED_TRACE(path.string());
    try {
      Tools::ImageEdits::InsertImageFile(&s.document, 0, path);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(path.filename().string()), std::string::npos) << error.what();
    }
    EXPECT_TRUE(s.Elements(Core::EPEK_RasterImage).empty());
    EXPECT_EQ(s.Elements(Core::EPEK_VectorImage).size(), 1u);
    EXPECT_EQ(s.document.GetActionHistory().GetLast(), -1);
  }
}

}  // namespace
}  // namespace image_edits_oracle_test
