// The render workers draw a page's content only and load it without its annotations: whoever asks
// for them afterwards (the annotation list, a drawing with annotations, a load) gets what a page
// loaded the ordinary way holds, and a save that never asked keeps the page's /Annots as read.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace worker_loaded_annotations_test {
namespace {

constexpr int kDpi = 150;
constexpr int kSize = 200 * kDpi / 72 + 1;

// A grey page with a square drawn by its own form, a circle without an appearance (built when
// read) and a link.
std::string FixturePdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Annots [5 0 R 7 0 R 8 0 R] >>");
  pdf.AddStream(4, "", "0.8 g 10 10 180 180 re f");
  pdf.AddObject(5, "<< /Type /Annot /Subtype /Square /Rect [20 20 80 60] /C [0 0 1] /AP << /N 6 0 R >> >>");
  pdf.AddStream(6, "/Type /XObject /Subtype /Form /BBox [0 0 30 20]",
                "0 0 1 rg 2 2 26 16 re f 1 0 0 RG 0 0 30 20 re S");
  pdf.AddObject(7, "<< /Type /Annot /Subtype /Circle /Rect [100 100 180 160] /C [0 0.5 0] /Border [0 0 3] >>");
  pdf.AddObject(8, "<< /Type /Annot /Subtype /Link /Rect [20 150 60 180] /Border [0 0 0] >>");
  pdf.AddXrefSection("/Size 9 /Root 1 0 R");
  return pdf.Bytes();
}

std::unique_ptr<KeloTest::OpenDocument> OpenWithWorkers(const std::filesystem::path& pdf) {
  DocumentServices services = EngineServices();
  services.createPageRenderer = [](Document& document) {
    return std::unique_ptr<IPageRenderer>(std::make_unique<PageRenderer>(document.GetPDFFile(), 2));
  };
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  if (!document->Load(pdf)) return nullptr;
  return document;
}

// The page drawn by the workers (content only), loaded by them.
bool DrawOnWorkers(Document& document) {
  auto& page = static_cast<Page&>(*document.GetPage(0));
  Graphics::BitmapRenderTarget screen(RenderTest::WhiteBitmap(1, kDpi), Graphics::RuntimeMode::Software);
  if (!page.PrepareRender(screen, RenderTest::ZoomForDpi(kDpi), 0.0f, Math::Rectangle(0.0f, 0.0f, 4000.0f, 4000.0f)))
    return false;
  auto& renderer = dynamic_cast<PageRenderer&>(*document.GetPageRenderer());
  renderer.Enqueue(page, nullptr);
  return renderer.WaitUntilIdle(std::chrono::seconds(60)) && page.IsRendered() && page.IsLoaded();
}

// The annotations alone drawn onto white, as `kelo-bench render --annots` puts them over a page.
std::vector<std::uint32_t> AnnotationPixels(Page& page) {
  auto bitmap = RenderTest::WhiteBitmap(kSize, kDpi);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  page.DrawPage(target, RenderTest::ZoomForDpi(kDpi), 0.0f, Math::Matrix(), false, false, true);
  EXPECT_TRUE(target->EndPaint());
  return KeloTest::ToPageImage(bitmap).pixels;
}

struct Listed {
  std::vector<std::pair<int, Math::Rectangle>> markups;
  std::size_t links = 0;
};

Listed ListOf(Page& page) {
  const auto& manager = dynamic_cast<const AnnotationsManager&>(page.GetAnnotations());
  Listed listed;
  for (const auto& markup : manager.GetMarkups()) listed.markups.emplace_back(markup->GetKind(), markup->GetRect());
  listed.links = manager.GetLinks().size();
  return listed;
}

class WorkerLoadedAnnotationsTest : public ::testing::Test {
 protected:
  void SetUp() override { KeloTest::WriteFile(pdf_, FixturePdf()); }
  KeloTest::ScratchFolder folder_;
  const std::filesystem::path pdf_ = folder_ / "annotations.pdf";
};
// The saved files are read back by mutool.
using WorkerLoadedAnnotationsOracleTest = WorkerLoadedAnnotationsTest;

TEST_F(WorkerLoadedAnnotationsTest, AskedAfterTheWorkersLoadedThePageTheyAreThoseOfAnOrdinaryLoad) {
  const auto loaded = OpenWithWorkers(pdf_);
  ASSERT_TRUE(loaded);
  auto& ordinary = static_cast<Page&>(*loaded->GetPage(0));
  ordinary.Load();
  const Listed expected = ListOf(ordinary);
  ASSERT_EQ(expected.markups.size(), 2u);
  ASSERT_EQ(expected.links, 1u);
  const std::vector<std::uint32_t> expectedPixels = AnnotationPixels(ordinary);

  // Each way of asking, on a page the workers loaded.
  const std::vector<std::pair<const char*, void (*)(Page&)>> ways = {
      {"the list", [](Page&) {}},
      {"a drawing", [](Page& page) { AnnotationPixels(page); }},
      {"a load", [](Page& page) { page.Load(); }},
      {"EnsureLoaded", [](Page& page) { page.EnsureLoaded(); }},
  };
  for (const auto& [way, ask] : ways) {
    SCOPED_TRACE(way);
    const auto drawn = OpenWithWorkers(pdf_);
    ASSERT_TRUE(drawn);
    ASSERT_TRUE(DrawOnWorkers(*drawn));
    auto& page = static_cast<Page&>(*drawn->GetPage(0));
    ask(page);
    const Listed listed = ListOf(page);
    EXPECT_EQ(listed.markups, expected.markups);
    EXPECT_EQ(listed.links, expected.links);
    EXPECT_TRUE(AnnotationPixels(page) == expectedPixels);
    // The annotations took what they need: their dictionaries and the square's form went again.
    const auto held = drawn->GetPDFFile().GetObjectTable()->GetLoaded();
    for (const std::int32_t number : {5, 6, 7, 8}) EXPECT_EQ(held.count(number), 0u) << number;
  }
}

TEST_F(WorkerLoadedAnnotationsOracleTest, ASaveThatNeverAskedKeepsEveryEntryAndAnEditAfterAskingIsWritten) {
  KELO_REQUIRE_TOOL("mutool");
  const auto annotsOf = [](const std::filesystem::path& pdf) {
    const auto shown = KeloTest::RunTool("mutool", {"show", pdf.string(), "pages/1/Annots"});
    EXPECT_TRUE(shown.Succeeded()) << shown;
    std::vector<std::string> references;
    static const std::regex kReference(R"((\d+) 0 R)");
    for (auto it = std::sregex_iterator(shown.output.begin(), shown.output.end(), kReference);
         it != std::sregex_iterator(); ++it)
      references.push_back(it->str(1));
    return references;
  };
  const std::vector<std::string> read = annotsOf(pdf_);
  ASSERT_EQ(read.size(), 3u);

  const auto drawn = OpenWithWorkers(pdf_);
  ASSERT_TRUE(drawn);
  ASSERT_TRUE(DrawOnWorkers(*drawn));
  SaveContext context;
  const auto kept = folder_ / "kept.pdf";
  ASSERT_EQ(drawn->Save(kept, false, context), Document::kSaved) << drawn->GetLastSaveError();
  EXPECT_EQ(annotsOf(kept), read);

  // Asked for now, the square is moved and saved as an ordinarily loaded page saves the same move.
  const auto moveAndReread = [&](Document& document, const std::string& name) {
    auto& page = static_cast<Page&>(*document.GetPage(0));
    auto& manager = dynamic_cast<AnnotationsManager&>(page.GetAnnotations());
    EXPECT_EQ(manager.GetMarkups().size(), 2u);
    if (manager.GetMarkups().empty()) return Math::Rectangle();
    manager.GetMarkups()[0]->SetRect(Math::Rectangle(30.0f, 70.0f, 90.0f, 30.0f));
    manager.SetModified(true);
    page.SetModified(true);
    const auto moved = folder_ / name;
    SaveContext again;
    EXPECT_EQ(document.Save(moved, false, again), Document::kSaved) << document.GetLastSaveError();
    EXPECT_GE(annotsOf(moved).size(), 3u);
    const auto reopened = OpenWithWorkers(moved);
    if (!reopened) return Math::Rectangle();
    auto& reread = static_cast<Page&>(*reopened->GetPage(0));
    reread.Load();
    const Listed listed = ListOf(reread);
    EXPECT_EQ(listed.markups.size(), 2u);
    return listed.markups.empty() ? Math::Rectangle() : listed.markups[0].second;
  };
  const auto ordinary = OpenWithWorkers(pdf_);
  ASSERT_TRUE(ordinary);
  static_cast<Page&>(*ordinary->GetPage(0)).Load();
  const Math::Rectangle expected = moveAndReread(*ordinary, "moved-ordinary.pdf");
  EXPECT_FLOAT_EQ(expected.left, 30.0f);
  EXPECT_EQ(moveAndReread(*drawn, "moved.pdf"), expected);
  // The moved square was written from its dictionary read anew; the link, untouched, as it was.
  // The entries as mutool shows them, one a line, in byte order (the writer orders the keys).
  const auto shown = [](const std::filesystem::path& pdf, const char* number) {
    const auto result = KeloTest::RunTool("mutool", {"show", pdf.string(), number});
    EXPECT_TRUE(result.Succeeded()) << result;
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
  };
  EXPECT_EQ(shown(folder_ / "moved.pdf", "8"), shown(pdf_, "8"));
  EXPECT_NE(shown(folder_ / "moved.pdf", "5").find("/C"), std::string::npos);
  // The same entries (the square's new pop-up is numbered after what the first save added).
  std::vector<std::string> worker = annotsOf(folder_ / "moved.pdf"), plain = annotsOf(folder_ / "moved-ordinary.pdf");
  ASSERT_EQ(worker.size(), plain.size());
  for (const std::string& number : read) {
    EXPECT_NE(std::find(worker.begin(), worker.end(), number), worker.end()) << number;
    EXPECT_NE(std::find(plain.begin(), plain.end(), number), plain.end()) << number;
  }
}

}  // namespace
}  // namespace worker_loaded_annotations_test
}  // namespace Core
