// Two pages of a real file side by side, in the facing layout (pages 1 and 2 share a row) and in
// the page-flip book (pages 2 and 3 share a spread): each, cut out of the view where the layout
// placed it, equals pdftoppm's rendering at that size.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "main/view/flipper/flipper_view.h"
#include "main/view/layout/page_info.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/tests/gui/view_fixture.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace document_view_layouts_oracle_test {
namespace {

struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
};

KeloTest::PageImage Cut(const KeloTest::PageImage& shown, const PixelRect& r) {
  KeloTest::PageImage page;
  page.width = r.width;
  page.height = r.height;
  for (int y = r.top; y < r.top + r.height; ++y)
    for (int x = r.left; x < r.left + r.width; ++x)
      page.pixels.push_back(shown.pixels[static_cast<std::size_t>(y * shown.width + x)]);
  return page;
}

TEST(DocumentViewLayoutsOracleTest, FacingAndTheBookShowTheirPagesAsPdftoppmDrawsThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  for (const int layout : {2, 4}) {
    SCOPED_TRACE(layout == 2 ? "facing" : "page flip");
    KeloTest::OpenDocument document(Core::EngineServices());
    ASSERT_TRUE(document.Load(sample));
    auto pages = std::make_shared<View::CoreDocumentPages>(document);
    auto controller = std::make_shared<ViewTest::FakeController>(pages);
    View::DocumentViewParts parts;
    parts.pages = pages;
    parts.host = std::make_shared<ViewGuiTest::TestHost>();
    View::DocumentView view(controller, parts);
    view.GetWindow().Resize(1400, 900);
    view.GetWindow().Show();
    view.OnInitialUpdate();
    KeloTest::ProcessEvents();
    view.GoToPage(2);
    view.SetLayout(layout);
    view.SetFitting(View::PageManager::kFitPage, true);
    view.Paint();
    const std::vector<int> indices = layout == 2 ? std::vector<int>{0, 1} : std::vector<int>{1, 2};

    // Where the layout put the two pages, in whole pixels.
    std::map<int, PixelRect> placed;
    if (layout == 2) {
      for (const int index : indices) {
        const auto info = view.GetPageManager().GetVisiblePage(index);
        ASSERT_NE(info, nullptr) << index;
        const Math::Rectangle rect = info->GetPageRect();
        placed[index] = {static_cast<int>(std::floor(std::min(rect.left, rect.right))),
                         static_cast<int>(std::floor(std::min(rect.top, rect.bottom))),
                         static_cast<int>(std::lround(rect.GetWidth())),
                         static_cast<int>(std::lround(std::fabs(rect.GetHeight())))};
      }
    } else {
      const View::Flipper& book = view.GetFlipperView()->GetBook();
      ASSERT_EQ(book.GetLeftPage(), 1);
      ASSERT_EQ(book.GetRightPage(), 2);
      const float s = book.GetZoom() / 100;
      const int left = static_cast<int>(std::floor(book.GetOffset().x));
      const int top = static_cast<int>(std::floor(book.GetOffset().y));
      const int width = static_cast<int>(std::floor(book.GetWidth() * s));
      const int height = static_cast<int>(std::floor(book.GetHeight() * s));
      placed[1] = {left, top, width, height};
      // Each picture starts on the whole pixel nearest its slot.
      placed[2] = {static_cast<int>(std::lround(static_cast<float>(left) + book.GetWidth() * s)), top, width, height};
    }
    // Painted again once the renderer has drawn both pages.
    for (const int index : indices) {
      const auto& core = dynamic_cast<const Core::Page&>(*document.GetPage(index));
      ASSERT_TRUE(KeloTest::WaitUntil([&] { return core.IsRendered(); }, std::chrono::seconds(20))) << index;
    }
    view.Paint();
    const KeloTest::PageImage shown = KeloTest::Grab(view.GetWindow());
    for (const auto& [index, rect] : placed) {
      SCOPED_TRACE(index);
      ASSERT_GT(rect.width, 200);
      ASSERT_LE(rect.left + rect.width, shown.width);
      ASSERT_LE(rect.top + rect.height, shown.height);
      const auto reference = folder / ("page" + std::to_string(layout) + "_" + std::to_string(index));
      const std::string number = std::to_string(index + 1);
      ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-f", number, "-l", number, "-singlefile", "-png", "-scale-to-x",
                                                 std::to_string(rect.width), "-scale-to-y", std::to_string(rect.height),
                                                 sample.string(), reference.string()})
                      .Succeeded());
      KeloTest::PageImage ours = Cut(shown, rect);
      KeloTest::PageImage theirs = KeloTest::LoadPageImage(reference.string() + ".png");
      // The book shades each page for 50 units beside its spine: that band is left out of both.
      if (layout == 4) {
        const View::Flipper& book = view.GetFlipperView()->GetBook();
        const int band = static_cast<int>(std::ceil(50 * book.GetZoom() / 100)) + 1;
        const PixelRect kept{index == 1 ? 0 : band, 0, rect.width - band, rect.height};
        ours = Cut(ours, kept);
        theirs = Cut(theirs, kept);
      }
      const auto comparison = KeloTest::ComparePages(theirs, ours);
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

}  // namespace
}  // namespace document_view_layouts_oracle_test
