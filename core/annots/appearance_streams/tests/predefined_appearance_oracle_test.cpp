// The built-in appearances in a file: a page made in code that draws every standard stamp's form
// and both note icons, saved with its document, passes qpdf's check and renders in pdftoppm with
// ink inside each box and nowhere else, as our own drawing of the page and mutool draw do.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/annots/appearance_streams/predefined_app_streams_man.h"
#include "core/annots/appearance_streams/predefined_drawings.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/write/save_context.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace predefined_appearance_oracle_test {
namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 640;

struct Placed {
  std::shared_ptr<Core::RasterImage> element;
  float x, y;  // the box's lower left corner on the page
};

// Stamps in two columns, 60 apart from the top, then the two icons at the bottom.
std::vector<Placed> Layout(Core::IPredefinedAppStreams& man) {
  std::vector<Placed> placed;
  for (int index = 0; index < Core::StandardStamps::kCount; ++index) {
    placed.push_back({man.GetStampAppearance(index), index % 2 ? 360.0f : 20.0f,
                      static_cast<float>(kHeight - 72 - 60 * (index / 2))});
  }
  placed.push_back({man.GetNoteIcon(), 20, 20});
  placed.push_back({man.GetNoteIconDown(), 80, 20});
  return placed;
}

bool Inside(const std::vector<Placed>& placed, int column, int row) {
  // Pixel centres at 72 dpi, page space y up; a pixel of anti-aliasing around each box.
  const float x = column + 0.5f, y = kHeight - row - 0.5f;
  for (const auto& p : placed) {
    const auto box = p.element->GetXObject()->GetBBox();
    if (x > p.x - 1 && x < p.x + box.GetWidth() + 1 && y > p.y - 1 && y < p.y + box.GetHeight() + 1) return true;
  }
  return false;
}

bool Ink(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) < 250 || ((pixel >> 8) & 0xFF) < 250 || (pixel & 0xFF) < 250;
}

TEST(PredefinedAppearanceOracleTest, APageOfEveryStampAndIconSavesAndRendersInsideTheBoxes) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  Core::PDFCore::Initialize({}, "", L"");
  KeloTest::ScratchFolder folder;
  const auto blank = folder / "blank.pdf";
  KeloTest::WriteFile(blank, KeloTest::BuildPdf({
                                 "<< /Type /Catalog /Pages 2 0 R >>",
                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(kWidth) + " " +
                                     std::to_string(kHeight) + "] /Contents 4 0 R >>",
                                 "<< /Length 0 >>\nstream\n\nendstream",
                             }));
  auto services = KeloTest::XObjectServices();
  services.createPredefinedAppStreams = Core::PredefinedAppStreamsMan::Factory();
  KeloTest::OpenDocument document(services);
  ASSERT_TRUE(document.Load(blank));
  ASSERT_NE(document.GetPredefinedAppStreamsMan(), nullptr);
  const auto placed = Layout(*document.GetPredefinedAppStreamsMan());
  auto& page = static_cast<Core::Page&>(*document.GetPage(0));
  {
    // As the page loader does: file access before the page's locks.
    Core::PDFFile::AccessGuard access(document.GetPDFFile());
    page.Load();
    Core::Page::ContentLock content(page);
    for (const auto& p : placed) {
      ASSERT_NE(p.element, nullptr);
      Core::GraphicsStateParams params;
      params.matrix = Math::Matrix(1, 0, 0, 1, p.x, p.y);
      content.GetContent().Append(std::make_unique<Core::RasterImage>("", p.element->GetXObject(), params));
    }
  }
  page.SetModified(true);
  const auto ours = KeloTest::ToPageImage(KeloTest::DrawDocumentPage(document, 0, 72));
  const auto saved = folder / "saved.pdf";
  Core::SaveContext context;
  ASSERT_EQ(document.Save(saved, false, context), Core::Document::kSaved);
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));

  const auto prefix = folder / "rendered";
  const auto rendered =
      KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", saved.string(), prefix.string()});
  ASSERT_TRUE(rendered.Succeeded()) << rendered;
  const auto image = KeloTest::LoadPageImage(prefix.string() + ".png");
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  std::size_t outside = 0;
  std::vector<std::size_t> inked(placed.size());
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      if (!Ink(image.pixels[row * image.width + column])) continue;
      if (!Inside(placed, column, row)) ++outside;
      const float x = column + 0.5f, y = kHeight - row - 0.5f;
      for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto box = placed[i].element->GetXObject()->GetBBox();
        if (x > placed[i].x && x < placed[i].x + box.GetWidth() && y > placed[i].y && y < placed[i].y + box.GetHeight())
          ++inked[i];
      }
    }
  }
  EXPECT_EQ(outside, 0u) << "ink outside the boxes";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    // Frames and lettering cover a good part of every box.
    const auto box = placed[i].element->GetXObject()->GetBBox();
    EXPECT_GT(inked[i], static_cast<std::size_t>(box.GetWidth() * box.GetHeight() / 4)) << "drawing " << i;
  }
  const auto comparison = KeloTest::ComparePages(image, ours);
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  if (KeloTest::HaveTool("mutool")) {
    const auto drawn = folder / "drawn.png";
    const auto mutool =
        KeloTest::RunTool("mutool", {"draw", "-q", "-r", "72", "-o", drawn.string(), saved.string(), "1"});
    ASSERT_TRUE(mutool.Succeeded()) << mutool;
    const auto other = KeloTest::ComparePages(image, KeloTest::LoadPageImage(drawn));
    EXPECT_TRUE(other.Matches()) << "mutool: " << other.Describe();
  }
}

}  // namespace
}  // namespace predefined_appearance_oracle_test
