// The rubber band over the pages of a laid-out view: drawn only on the page of the press, handed to
// each page as the part that covers it, and nothing once that page scrolled away.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/tools/selection/view_selection.h"
#include "main/view/layout/page_info.h"
#include "main/view/tests/fake_view.h"

namespace view_selection_test {

namespace {

struct TwoPages {
  TwoPages()
      : document(std::make_shared<ViewTest::FakeDocument>(ViewTest::Letters(2))),
        controller(std::make_shared<ViewTest::FakeController>(document)),
        view(controller) {
    view.client = Math::Point(900, 1400);
    view.Relayout();
  }
  std::shared_ptr<View::PageInfo> Page(int index) { return view.GetPageManager().GetVisiblePage(index); }
  // The band drawn on a white client; the colour at a client pixel.
  std::vector<std::uint32_t> Draw(Tools::ViewSelection& band) {
    const int w = static_cast<int>(view.client.x);
    const int h = static_cast<int>(view.client.y);
    auto bitmap =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(w, h), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
    Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
    target.BeginPaint();
    target.Clear(0xFFFFFFFFu);
    band.Draw(target, view.GetPageManager());
    target.EndPaint();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    bitmap->CopyToMemory(nullptr, pixels.data(), w * 4, w * 4);
    return pixels;
  }
  std::uint32_t At(const std::vector<std::uint32_t>& pixels, float x, float y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(view.client.x) + static_cast<std::size_t>(x)];
  }

  std::shared_ptr<ViewTest::FakeDocument> document;
  std::shared_ptr<ViewTest::FakeController> controller;
  ViewTest::TestView view;
};

TEST(ViewSelectionTest, BandOverTwoPagesIsDrawnOnItsOwnPageAndCutForEach) {
  TwoPages f;
  const auto first = f.Page(0);
  const auto second = f.Page(1);
  ASSERT_TRUE(first && second);
  const Math::Rectangle a = first->GetRect();
  const Math::Rectangle b = second->GetRect();
  // From inside the first page down into the second.
  const int x0 = static_cast<int>(a.left) + 100;
  const int y0 = static_cast<int>(a.bottom) - 100;
  const int y1 = static_cast<int>(b.top) + 100;
  Tools::ViewSelection band(&f.view);
  band.Begin({x0, y0}, 0);
  ASSERT_TRUE(band.End({x0 + 200, y1}, 900, 1400));

  Math::Rectangle onFirst;
  Math::Rectangle onSecond;
  ASSERT_TRUE(band.GetPageRect(*first, onFirst));
  ASSERT_TRUE(band.GetPageRect(*second, onSecond));
  // In page units; the first page's part runs down to its bottom edge, the second's from its top.
  EXPECT_NEAR(onFirst.GetWidth(), 200 * 612.0f / a.GetWidth(), 0.01);
  EXPECT_NEAR(std::min(onFirst.bottom, onFirst.top), 0, 0.01);
  EXPECT_NEAR(std::max(onSecond.bottom, onSecond.top), 792, 0.01);

  // A band that misses a page gives that page nothing.
  Tools::ViewSelection small(&f.view);
  small.Begin({x0, y0}, 0);
  ASSERT_TRUE(small.End({x0 + 50, y0 + 50}, 900, 1400));
  Math::Rectangle none;
  EXPECT_FALSE(small.GetPageRect(*second, none));

  const auto pixels = f.Draw(band);
  EXPECT_NE(f.At(pixels, x0 + 100, y0 + 50), 0xFFFFFFFFu);
  EXPECT_EQ(f.At(pixels, x0 + 100, y1 - 50), 0xFFFFFFFFu);
  // Reset forgets the page: nothing is drawn.
  band.Reset();
  const auto reset = f.Draw(band);
  EXPECT_EQ(f.At(reset, x0 + 100, y0 + 50), 0xFFFFFFFFu);
}

TEST(ViewSelectionTest, BandOfAPageScrolledAwayIsNotDrawn) {
  TwoPages f;
  f.view.client = Math::Point(900, 500);
  f.view.Relayout();
  Tools::ViewSelection band(&f.view);
  band.Begin({100, 100}, 0);
  ASSERT_TRUE(band.End({300, 300}, 900, 500));
  EXPECT_NE(f.At(f.Draw(band), 200, 200), 0xFFFFFFFFu);
  auto& manager = f.view.GetPageManager();
  manager.VerticalScroll(0, 1300, View::LayoutState::kThumbTrack);
  f.view.Relayout();
  ASSERT_EQ(f.Page(0), nullptr);
  EXPECT_EQ(f.At(f.Draw(band), 200, 200), 0xFFFFFFFFu);
}

}  // namespace

}  // namespace view_selection_test
