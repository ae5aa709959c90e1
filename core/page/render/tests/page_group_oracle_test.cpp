// A page is one group put onto the paper: a square drawn with Screen on an empty page keeps its
// colour, and one drawn with Multiply over the page's own grey darkens it, through every path that
// draws a page here (a page image drawn by index, the cached rendering the view and the workers
// fill, the thumbnail), as pdftoppm and mutool draw it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace page_group_oracle_test {
namespace {

// A red square with Screen in the middle of an empty page; a grey band with a blue square over
// it in Multiply, half on the band and half on the paper.
std::string BlendPdf() {
  const std::string content =
      "q /Screen gs 1 0 0 rg 50 50 100 100 re f Q\n"
      "q 0.5 g 0 170 200 20 re f /Multiply gs 0 0 1 rg 160 160 30 20 re f Q\n";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /ExtGState "
                "<< /Screen << /BM /Screen >> /Multiply << /BM /Multiply >> >> >> >>");
  pdf.AddStream(4, "", content);
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

using RenderTest::OnPaper;
using RenderTest::WhiteBitmap;
constexpr auto ZoomFor = RenderTest::ZoomForDpi;

std::uint32_t Centre(const KeloTest::PageImage& image) {
  return image.pixels[static_cast<std::size_t>(image.height / 2 * image.width + image.width / 2)] & 0xFFFFFF;
}

TEST(PageGroupOracleTest, BlendModesMixWithThePageNotThePaperOnEveryPath) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "blend.pdf";
  KeloTest::WriteFile(pdf, BlendPdf());
  for (const int dpi : {72, 150}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const int size = static_cast<int>(std::lround(200.0 * dpi / 72.0));
    const std::string r = std::to_string(dpi);
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", r, "-png", "-singlefile", pdf.string(), (folder / "pp").string()})
                    .Succeeded());
    ASSERT_TRUE(KeloTest::RunTool("mutool", {"draw", "-q", "-r", r, "-o", (folder / "mu.png").string(), pdf.string()})
                    .Succeeded());
    const std::vector<std::pair<std::string, KeloTest::PageImage>> references = {
        {"pdftoppm", KeloTest::LoadPageImage(folder / "pp.png")},
        {"mutool", KeloTest::LoadPageImage(folder / "mu.png")}};

    struct Path {
      const char* name;
      std::function<std::shared_ptr<Graphics::Bitmap>(Document&, Page&)> draw;
    };
    const Path paths[] = {
        {"page image drawn by index",
         [&](Document& document, Page&) {
           auto bitmap = WhiteBitmap(size, dpi);
           auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
           target->BeginPaint();
           EXPECT_TRUE(document.Draw(0, target, ZoomFor(dpi), 0.0f, Math::Matrix(), true, true));
           target->EndPaint();
           return bitmap;
         }},
        {"cached rendering",
         [&](Document&, Page& page) {
           Graphics::BitmapRenderTarget screen(WhiteBitmap(1, dpi), Graphics::RuntimeMode::Software);
           page.Load();
           page.RenderNow(screen, ZoomFor(dpi), 0.0f, Math::Rectangle(0.0f, 0.0f, 4000.0f, 4000.0f));
           return OnPaper(page.GetCurrentRendering().bitmap, size, dpi);
         }},
        {"thumbnail",
         [&](Document&, Page& page) {
           Graphics::BitmapRenderTarget screen(WhiteBitmap(1000, dpi), Graphics::RuntimeMode::Software);
           page.Load();
           EXPECT_TRUE(
               page.PrepareThumbnail(screen, ZoomFor(dpi), 0.0f, Math::Rectangle(0.0f, 0.0f, 4000.0f, 4000.0f)));
           const bool cancel = false;
           page.RenderThumbnail(cancel);
           return OnPaper(page.GetThumbnailRendering().bitmap, size, dpi);
         }},
    };
    for (const Path& path : paths) {
      SCOPED_TRACE(path.name);
      KeloTest::OpenDocument document(KeloTest::XObjectServices());
      ASSERT_TRUE(document.Load(pdf));
      auto& page = static_cast<Page&>(*document.GetPage(0));
      const KeloTest::PageImage ours = KeloTest::ToPageImage(path.draw(document, page));
      EXPECT_EQ(Centre(ours), 0xFF0000u);
      for (const auto& [tool, reference] : references) {
        SCOPED_TRACE(tool);
        EXPECT_EQ(Centre(reference), 0xFF0000u);
        const auto comparison = KeloTest::ComparePages(reference, ours);
        EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
      }
    }
  }
}

// The group goes onto the paper only where the content painted: a blank page leaves a coloured
// paper as it was, and a page painting its first and last rows and a half-transparent band keeps
// the paper in the rows between.
TEST(PageGroupPaperTest, RowsTheContentNeverPaintedKeepThePaper) {
  constexpr std::uint32_t kPaper = 0xFF80C0E0u;
  const struct {
    const char* name;
    std::string content;
  } pages[] = {
      {"blank", ""},
      {"first and last rows and a band",
       "0 0 1 rg 0 199 200 1 re f 0 1 0 rg 0 0 200 1 re f /Half gs 0.5 g 20 90 160 20 re f\n"},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    KeloTest::ScratchFolder folder;
    const auto pdf = folder / "rows.pdf";
    KeloTest::PdfBuilder builder;
    builder.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    builder.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    builder.AddObject(3,
                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
                      "/Resources << /ExtGState << /Half << /ca 0.5 >> >> >> >>");
    builder.AddStream(4, "", page.content);
    builder.AddXrefSection("/Size 5 /Root 1 0 R");
    KeloTest::WriteFile(pdf, builder.Bytes());
    KeloTest::OpenDocument document(KeloTest::XObjectServices());
    ASSERT_TRUE(document.Load(pdf));
    auto bitmap = WhiteBitmap(200, 72);
    bitmap->ColorFill(nullptr, kPaper);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    ASSERT_TRUE(document.Draw(0, target, ZoomFor(72), 0.0f, Math::Matrix(), true, true));
    target->EndPaint();
    const KeloTest::PageImage image = KeloTest::ToPageImage(bitmap);
    ASSERT_EQ(image.height, 200);
    const auto row = [&](int y) {
      return std::vector<std::uint32_t>(image.pixels.begin() + y * image.width,
                                        image.pixels.begin() + (y + 1) * image.width);
    };
    const std::vector<std::uint32_t> paper(static_cast<std::size_t>(image.width), kPaper & 0xFFFFFFu);
    const bool blank = page.content.empty();
    for (int y = 0; y < image.height; ++y) {
      const bool painted = !blank && (y == 0 || y == image.height - 1 || (y >= 90 && y < 110));
      EXPECT_EQ(row(y) != paper, painted) << "row " << y;
    }
    if (!blank) {
      EXPECT_EQ(row(0)[100] & 0xFFFFFFu, 0x0000FFu);
      EXPECT_EQ(row(199)[100] & 0xFFFFFFu, 0x00FF00u);
    }
  }
}

}  // namespace
}  // namespace page_group_oracle_test
}  // namespace Core
