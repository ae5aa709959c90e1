#include "core/page/render/rendering_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/content/resources/drawing_bitmap_cache.h"
#include "core/content/xobjects/type3_glyph_cache.h"
#include "core/page/page/page.h"
#include "core/page/page/tests/fake_parser.h"
#include "core/page/page/tests/page_fixture.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/glyph_coverage_cache.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace rendering_budget_test {
namespace {

using Core::Page;

class RenderingBudgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program-wide glyph caches count in the renderer's budget too: empty here.
    Graphics::GlyphCoverageCache::TrimTo(0);
    Core::Type3GlyphCache::TrimAllTo(0);
    KeloTest::WriteFile(folder_ / "fixture.pdf", PageTest::FixtureBytes());
    document_ = RenderTest::OpenWithRenderer(folder_ / "fixture.pdf", parser_.Support(), 1);
    for (int index = 0; index < 4; ++index) {
      PageAt(index).Load();
      PageAt(index).RenderNow(screen_, 10.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 5.0f, 5.0f));
    }
  }
  Page& PageAt(int index) { return PageTest::PageOf(*document_, index); }
  Core::RenderingBudget& Budget() { return RenderTest::RendererOf(*document_).GetRenderingBudget(); }
  bool HasRenderings(int index) { return PageAt(index).GetLastCompletedRendering().bitmap != nullptr; }

  KeloTest::ScratchFolder folder_;
  PageTest::FakeParser parser_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  Graphics::BitmapRenderTarget screen_{
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(64, 48), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f),
      Graphics::RuntimeMode::Software};
};

TEST_F(RenderingBudgetTest, UnloadedPagesKeepTheirRenderingsOnlyWithinTheBudgetNewestFirst) {
  // The current and last completed renderings share one bitmap: counted once.
  const std::size_t page3 = PageAt(3).GetRenderingBytes();
  const auto size = PageAt(3).GetCurrentRendering().bitmap->GetSize();
  EXPECT_EQ(page3, static_cast<std::size_t>(size.width) * size.height * 4u);
  Budget().SetLimit(PageAt(2).GetRenderingBytes() + page3);

  for (int index = 0; index < 4; ++index) PageAt(index).Unload();
  EXPECT_FALSE(HasRenderings(0));
  EXPECT_FALSE(HasRenderings(1));
  EXPECT_TRUE(HasRenderings(2));
  EXPECT_TRUE(HasRenderings(3));
  EXPECT_EQ(Budget().GetPageCount(), 2u);

  // A page loaded again no longer counts, and keeps its renderings whatever the budget.
  PageAt(2).Load();
  EXPECT_EQ(Budget().GetBytes(), page3);
  Budget().SetLimit(0);
  EXPECT_TRUE(HasRenderings(2));
  EXPECT_FALSE(HasRenderings(3));
  EXPECT_EQ(Budget().GetBytes(), 0u);

  // A page without renderings is not listed; pages going away leave the list.
  PageAt(1).Load();
  PageAt(1).Unload();
  EXPECT_EQ(Budget().GetPageCount(), 0u);
  Budget().SetLimit(Core::RenderingBudget::kDefaultLimit);
  PageAt(2).Unload();
  EXPECT_EQ(Budget().GetPageCount(), 1u);
  document_.reset();
}

TEST_F(RenderingBudgetTest, TheDrawingCacheCountsAgainstTheSameLimitAndGoesLast) {
  Core::DrawingBitmapCache& cache = Core::DrawingBitmapCache::Shared();
  const auto bitmap = [] {
    return std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(1, 1), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  };
  constexpr std::size_t kBitmap = 4;
  const std::size_t page2 = PageAt(2).GetRenderingBytes(), page3 = PageAt(3).GetRenderingBytes();
  ASSERT_EQ(cache.GetBytes(), 0u);
  Budget().SetLimit(page2 + page3 + kBitmap);
  PageAt(2).Unload();
  PageAt(3).Unload();
  const int first = 0, second = 0;
  cache.Store(&first, {{}, bitmap()});
  Budget().Settle();
  EXPECT_EQ(Budget().GetPageCount(), 2u);
  EXPECT_EQ(Budget().GetTotalBytes(), page2 + page3 + kBitmap);

  // Drawing caches a second bitmap; the budget settles after the drawing, and the page unloaded
  // longest ago goes first.
  cache.Store(&second, {{}, bitmap()});
  Budget().Settle();
  EXPECT_FALSE(HasRenderings(2));
  EXPECT_TRUE(HasRenderings(3));
  EXPECT_EQ(Budget().GetTotalBytes(), page3 + 2 * kBitmap);

  // With no page left to give up, the cache gives up its least recently used bitmaps.
  ASSERT_TRUE(cache.Find(&first));
  Budget().SetLimit(kBitmap);
  EXPECT_FALSE(HasRenderings(3));
  EXPECT_TRUE(cache.Find(&first));
  EXPECT_FALSE(cache.Find(&second));
  EXPECT_EQ(Budget().GetTotalBytes(), kBitmap);
  cache.Drop(&first);
  document_.reset();
}

TEST_F(RenderingBudgetTest, PagesBeingDrawnCountAndTheRestMakesRoomForThem) {
  Core::DrawingBitmapCache& cache = Core::DrawingBitmapCache::Shared();
  constexpr std::size_t kBitmap = 4;
  const std::size_t page2 = PageAt(2).GetRenderingBytes(), page3 = PageAt(3).GetRenderingBytes();
  const std::size_t page0 = PageAt(0).GetRenderingBytes();
  ASSERT_LE(page2, page0);
  ASSERT_EQ(cache.GetBytes(), 0u);
  Budget().SetLimit(page0 + page3 + kBitmap);
  PageAt(2).Unload();
  PageAt(3).Unload();
  const int first = 0;
  cache.Store(&first, {{},
                       std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(1, 1), Graphics::PixelFormat::PARGB32,
                                                          96.0f, 96.0f)});
  Budget().Settle();
  ASSERT_EQ(Budget().GetTotalBytes(), page2 + page3 + kBitmap);

  // A worker takes page 0: the page unloaded longest ago gives up its renderings for it.
  const std::size_t drawing0 = Budget().Drawing(PageAt(0));
  EXPECT_EQ(drawing0, page0);
  EXPECT_EQ(Budget().GetDrawingBytes(), drawing0);
  EXPECT_FALSE(HasRenderings(2));
  EXPECT_TRUE(HasRenderings(3));
  EXPECT_TRUE(cache.Find(&first));
  EXPECT_EQ(Budget().GetTotalBytes(), drawing0 + page3 + kBitmap);

  // Another takes page 3, unloaded: its renderings are kept for the drawing, the cache goes.
  const std::size_t drawing3 = Budget().Drawing(PageAt(3));
  EXPECT_TRUE(HasRenderings(3));
  EXPECT_FALSE(cache.Find(&first));
  EXPECT_EQ(Budget().GetDrawingBytes(), drawing0 + drawing3);

  // Drawn, the pages no longer count as drawn; the renderer's own drawing gives its count back.
  Budget().Drawn(PageAt(0), drawing0);
  Budget().Drawn(PageAt(3), drawing3);
  EXPECT_EQ(Budget().GetDrawingBytes(), 0u);
  EXPECT_EQ(Budget().GetTotalBytes(), page3);
  // A worker's drawing makes room too.
  Budget().SetLimit(page3);
  cache.Store(&first, {{},
                       std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(1, 1), Graphics::PixelFormat::PARGB32,
                                                          96.0f, 96.0f)});
  PageAt(1).RequestRender(screen_, 12.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 5.0f, 5.0f), nullptr);
  ASSERT_TRUE(RenderTest::RendererOf(*document_).WaitUntilIdle(std::chrono::seconds(30)));
  EXPECT_TRUE(PageAt(1).IsRendered());
  EXPECT_FALSE(cache.Find(&first));
  EXPECT_EQ(Budget().GetDrawingBytes(), 0u);
  Budget().SetLimit(Core::RenderingBudget::kDefaultLimit);
  document_.reset();
}

TEST(RenderingBudgetCachesTest, EachCacheInTurnComesDownToTheRoomTheOthersLeave) {
  std::size_t drawing = 100, type3 = 50, coverage = 30;
  std::vector<char> order;
  const auto add = [&](Core::RenderingBudget& budget, std::size_t& held, char name) {
    budget.AddCache([&held] { return held; },
                    [&held, &order, name](std::size_t bytes) {
                      order.push_back(name);
                      held = std::min(held, bytes);
                    });
  };
  Core::RenderingBudget budget(1000);
  add(budget, drawing, 'd');
  add(budget, type3, 't');
  add(budget, coverage, 'c');
  budget.Settle();
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(budget.GetCacheBytes(), 180u);
  EXPECT_EQ(budget.GetTotalBytes(), 180u);

  // Over the limit: the first cache added gives up what the others do not leave room for.
  budget.SetLimit(120);
  EXPECT_EQ(order, std::vector<char>({'d'}));
  EXPECT_EQ(drawing, 40u);
  EXPECT_EQ(budget.GetTotalBytes(), 120u);

  // Lower still: the first empties, the second empties, the last keeps what is left.
  order.clear();
  budget.SetLimit(20);
  EXPECT_EQ(order, std::vector<char>({'d', 't', 'c'}));
  EXPECT_EQ(drawing, 0u);
  EXPECT_EQ(type3, 0u);
  EXPECT_EQ(coverage, 20u);
  EXPECT_EQ(budget.GetTotalBytes(), 20u);
}

TEST_F(RenderingBudgetTest, TheRenderersBudgetCountsTheGlyphCaches) {
  EXPECT_EQ(Budget().GetCacheBytes(), Core::DrawingBitmapCache::Shared().GetBytes() +
                                          Core::Type3GlyphCache::GetTotalBytes() +
                                          Graphics::GlyphCoverageCache::GetBytes());
  Core::Type3GlyphCache font;
  auto glyph = std::make_shared<Core::Type3GlyphCache::Glyph>();
  font.Store(Core::Type3GlyphCache::Key{}, glyph, 4096);
  EXPECT_GE(Budget().GetCacheBytes(), 4096u);
  // With no page to give up, the glyphs go to keep the renderer within its limit.
  Budget().SetLimit(Budget().GetTotalBytes() - 1);
  EXPECT_EQ(font.GetBytes(), 0u);
  EXPECT_FALSE(font.Find(Core::Type3GlyphCache::Key{}));
}

}  // namespace
}  // namespace rendering_budget_test
