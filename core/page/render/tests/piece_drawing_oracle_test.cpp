// A page whose content is very large is drawn by the render workers without being loaded, its
// content parsed and drawn in pieces: the page stays unloaded, and its pixels are those of the
// loaded page's drawing and match pdftoppm and mutool (text, a clip, marked content that spans
// pieces and hidden optional content). A worker that waits for a page of ten million shown strings
// (another thread drawing it) for longer than a drawing's budget of time still draws it, up to its
// budget, counted from its own drawing: the page shows ink, not white.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/content/elements/drawing_work_budget.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace piece_drawing_oracle_test {
namespace {

// About 12,000 elements behind a comment that takes the content past the size drawn in pieces.
std::string LargeContentPdf() {
  std::string shapes = "BT /F1 16 Tf 20 270 Td (Drawn in pieces) Tj ET\n";
  shapes += "q 0 0 300 170 re W n /Layer BMC\n";
  for (int row = 0; row < 50; ++row) {
    shapes += std::to_string(0.2 + 0.015 * row) + " 0.3 " + std::to_string(0.9 - 0.015 * row) + " rg\n";
    for (int column = 0; column < 60; ++column) {
      const std::string x = std::to_string(column * 5), y = std::to_string(row * 5);
      shapes += x + " " + y + " 4 4 re f " + x + " " + y + " m " + std::to_string(column * 5 + 4) + " " +
                std::to_string(row * 5 + 4) + " l S ";
      shapes += "1 g " + x + " " + y + " 1.5 1.5 re f 0.1 g " + x + " " + y + " 0.5 0.5 re f ";
      shapes += std::to_string(0.2 + 0.015 * row) + " 0.3 " + std::to_string(0.9 - 0.015 * row) + " rg\n";
    }
    if (row == 20) shapes += "EMC Q\n";
  }
  shapes += "/OC /Hidden BDC 1 0 0 rg 0 0 300 300 re f EMC\n";
  const std::size_t padding = (std::size_t{Page::kPieceContentBytes} + 4096) - shapes.size();
  const std::string content = "%" + std::string(padding, 'x') + "\n" + shapes;
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R] /D << /OFF [5 0 R] >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << /Font << /F1 "
                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /Properties << /Hidden 5 0 R >> >> >>");
  pdf.AddStream(4, "", content);
  pdf.AddObject(5, "<< /Type /OCG /Name (Hidden) >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

using RenderTest::WhiteBitmap;
constexpr auto ZoomFor = RenderTest::ZoomForDpi;

// The page's current rendering on white, as the view and kelo-bench put it.
KeloTest::PageImage OnPaper(Page& page, int size, int dpi) {
  return KeloTest::ToPageImage(RenderTest::OnPaper(page.GetCurrentRendering().bitmap, size, dpi));
}

TEST(PieceDrawingOracleTest, AHugeContentPageDrawnUnloadedInPiecesMatchesItsLoadedDrawingAndThePeers) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "large-content.pdf";
  KeloTest::WriteFile(pdf, LargeContentPdf());
  for (const int dpi : {72, 150}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const int size = 300 * dpi / 72 + (300 * dpi % 72 ? 1 : 0);
    const std::string r = std::to_string(dpi);
    for (const auto& [tool, arguments] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"pdftoppm", {"-r", r, "-png", "-singlefile", pdf.string(), (folder / "pp").string()}},
             {"mutool", {"draw", "-q", "-r", r, "-o", (folder / "mu.png").string(), pdf.string()}}}) {
      const KeloTest::ToolResult result = KeloTest::RunTool(tool, arguments);
      ASSERT_TRUE(result.Succeeded()) << tool << ": " << result.errors;
    }

    DocumentServices services = EngineServices();
    services.createPageRenderer = [](Document& document) {
      return std::unique_ptr<IPageRenderer>(std::make_unique<PageRenderer>(document.GetPDFFile(), 2));
    };
    KeloTest::OpenDocument document(std::move(services));
    ASSERT_TRUE(document.Load(pdf));
    auto& page = static_cast<Page&>(*document.GetPage(0));
    auto& renderer = dynamic_cast<PageRenderer&>(*document.GetPageRenderer());
    Graphics::BitmapRenderTarget screen(WhiteBitmap(1, dpi), Graphics::RuntimeMode::Software);
    const Math::Rectangle whole(0.0f, 0.0f, 4000.0f, 4000.0f);
    ASSERT_TRUE(page.PrepareRender(screen, ZoomFor(dpi), 0.0f, whole));
    renderer.Enqueue(page, nullptr);
    ASSERT_TRUE(renderer.WaitUntilIdle(std::chrono::seconds(60)));
    ASSERT_TRUE(page.IsRendered());
    // Nothing of the content is kept.
    EXPECT_FALSE(page.IsLoaded());
    const KeloTest::PageImage pieces = OnPaper(page, size, dpi);

    page.Load();
    page.Invalidate();
    page.RenderNow(screen, ZoomFor(dpi), 0.0f, whole);
    ASSERT_TRUE(page.IsRendered());
    const KeloTest::PageImage loaded = OnPaper(page, size, dpi);
    EXPECT_TRUE(pieces.pixels == loaded.pixels);

    for (const char* tool : {"pp.png", "mu.png"}) {
      SCOPED_TRACE(tool);
      const auto comparison = KeloTest::ComparePages(KeloTest::LoadPageImage(folder / tool), pieces);
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

// Hears whether the drawing stopped at its work budget.
class BudgetWatch : public IPageRenderingCallback {
 public:
  void BeginRendering() override {}
  void EndRendering() override {}
  void DrawingStopped() override { stopped = true; }
  std::atomic<bool> stopped{false};
};

TEST(PieceDrawingOracleTest, TenMillionShownStringsAreDrawnByTheWorkersUpToTheBudgetAndShowInk) {
  KELO_REQUIRE_TOOL("python3");
  KeloTest::ScratchFolder folder;
  const auto hostile = folder / "Café";
  const KeloTest::ToolResult made = KeloTest::RunTool(
      "python3", {KeloTest::SourcePath("tools/kelo-bench/tests/make_hostile_files.py").string(), hostile.string()});
  ASSERT_TRUE(made.Succeeded()) << made.errors;

  DocumentServices services = EngineServices();
  services.createPageRenderer = [](Document& document) {
    return std::unique_ptr<IPageRenderer>(std::make_unique<PageRenderer>(document.GetPDFFile(), 2));
  };
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(hostile / "strings.pdf"));
  auto& page = static_cast<Page&>(*document.GetPage(0));
  auto& renderer = dynamic_cast<PageRenderer&>(*document.GetPageRenderer());
  constexpr int kDpi = 72;
  Graphics::BitmapRenderTarget screen(WhiteBitmap(1, kDpi), Graphics::RuntimeMode::Software);
  ASSERT_TRUE(page.PrepareRender(screen, ZoomFor(kDpi), 0.0f, Math::Rectangle(0.0f, 0.0f, 4000.0f, 4000.0f)));
  BudgetWatch watch;
  {
    // Another drawing of the page holds it for five seconds, longer than a drawing's budget of
    // time (as the program's recent-documents picture may while the view asks for the page), and
    // the worker asked for the page meanwhile waits for it.
    auto other =
        std::make_shared<Graphics::BitmapRenderTarget>(WhiteBitmap(792, kDpi), Graphics::RuntimeMode::Software);
    other->BeginPaint();
    const DrawingWorkBudget longer({std::uint64_t{1} << 40, std::chrono::seconds(5)});
    ASSERT_TRUE(page.DrawLoaded([&] {
      renderer.Enqueue(page, &watch);
      page.DrawPage(other, ZoomFor(kDpi), 0.0f, Math::Matrix(), false, true, false);
    }));
    other->EndPaint();
  }
  ASSERT_TRUE(renderer.WaitUntilIdle(std::chrono::seconds(120)));
  ASSERT_TRUE(page.IsRendered());
  // Ten million strings are more than a drawing's budget: it was spent drawing, and what it drew
  // shows. The strings run along one line from (20, 700): the ink lies in that line's rows.
  EXPECT_TRUE(watch.stopped);
  EXPECT_FALSE(page.IsLoaded());
  const KeloTest::PageImage picture = OnPaper(page, 792, kDpi);
  std::size_t ink = 0, outside = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
      const unsigned grey = (((pixel >> 16) & 0xFFu) + ((pixel >> 8) & 0xFFu) + (pixel & 0xFFu)) / 3;
      if (grey >= 160) continue;
      ++ink;
      if (y < 792 - 700 - 12 || y > 792 - 700 + 4 || x < 20) ++outside;
    }
  }
  EXPECT_GT(ink, 1000u) << ink;
  EXPECT_EQ(outside, 0u);
}

}  // namespace
}  // namespace piece_drawing_oracle_test
}  // namespace Core
