// The ruler pair's mouse protocol (pulling, moving, dropping and removing guides, the corner box
// switch), its hit test, snapping to guides, and what it draws over the view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/page/rulers/rulers.h"
#include "core/page/rulers/tests/fake_ruler_units.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"

namespace Core {
namespace rulers_test {
namespace {

using Math::Point;
using RulerTest::FakeRulerUnits;

// A 800 x 600 view at 100 % with the page's corner at (100, 80): positions are pixels from there.
struct Pair {
  Pair() : units(std::make_shared<FakeRulerUnits>()), rulers(units, 96.0f, RulerTest::NoFaceLookup()) {
    rulers.SetAppearance(0xFFE6E6E6u, L"Tahoma");
    Layout();
  }
  void Layout() {
    const Math::Rectangle page(100.0f, 80.0f, 916.0f, 1136.0f);
    rulers.Layout(800.0f, 600.0f, page, page, 100.0f);
  }
  // Press, move and release as the view passes them, and the paint that follows.
  void Drag(const Point& from, const Point& to) {
    rulers.ButtonDown(from);
    rulers.TrackGuide(to);
    rulers.ButtonUp(to);
    Layout();
  }
  std::vector<std::pair<int, int>> Guides() const {
    std::vector<std::pair<int, int>> found;
    for (const Guide& guide : rulers.GetGuides()) {
      const bool horizontal = guide.GetOrientation() == Guide::kHorizontal;
      const int pixel = horizontal ? const_cast<Rulers&>(rulers).GetVerticalRuler().ToPixel(guide.GetPosition())
                                   : const_cast<Rulers&>(rulers).GetHorizontalRuler().ToPixel(guide.GetPosition());
      found.emplace_back(guide.GetOrientation(), pixel);
    }
    return found;
  }
  std::shared_ptr<FakeRulerUnits> units;
  Rulers rulers;
};

using Guides = std::vector<std::pair<int, int>>;

TEST(RulersTest, GuidesArePulledOutMovedAndDroppedBack) {
  Pair pair;
  // From the top ruler to y 300: a placed horizontal guide there.
  pair.Drag(Point(200, 10), Point(250, 300));
  EXPECT_EQ(pair.Guides(), (Guides{{Guide::kHorizontal, 300}}));
  EXPECT_TRUE(pair.rulers.GetGuides().front().IsPlaced());
  EXPECT_TRUE(pair.rulers.GetGuides().front().IsChanged());
  // From the left ruler to x 400: a vertical guide.
  pair.Drag(Point(10, 200), Point(400, 250));
  EXPECT_EQ(pair.Guides(), (Guides{{Guide::kHorizontal, 300}, {Guide::kVertical, 400}}));
  // A press on a guide moves that guide; no new one is made.
  pair.Drag(Point(500, 301), Point(500, 350));
  EXPECT_EQ(pair.Guides(), (Guides{{Guide::kHorizontal, 350}, {Guide::kVertical, 400}}));
  // Released over the strip (y <= 23): a new guide is not kept, a moved one is removed.
  pair.Drag(Point(300, 10), Point(300, 23));
  EXPECT_EQ(pair.Guides().size(), 2u);
  pair.Drag(Point(399, 100), Point(10, 100));
  EXPECT_EQ(pair.Guides(), (Guides{{Guide::kHorizontal, 350}}));
  EXPECT_FALSE(pair.rulers.IsDragging());
}

TEST(RulersTest, LeavingTheViewMidDragDropsTheGuide) {
  Pair pair;
  pair.Drag(Point(200, 10), Point(200, 300));
  // A new guide being pulled out goes, and so does an existing one being moved.
  pair.rulers.ButtonDown(Point(200, 10));
  EXPECT_EQ(pair.rulers.TrackGuide(Point(200, 200)), Guide::kHorizontal);
  EXPECT_FALSE(pair.rulers.GetGuides().back().IsPlaced());
  pair.rulers.MouseLeave();
  EXPECT_EQ(pair.Guides(), (Guides{{Guide::kHorizontal, 300}}));
  pair.rulers.ButtonDown(Point(200, 300));
  pair.rulers.TrackGuide(Point(200, 320));
  pair.rulers.MouseLeave();
  EXPECT_TRUE(pair.Guides().empty());
  // A release after leaving changes nothing.
  pair.rulers.ButtonUp(Point(200, 320));
  EXPECT_TRUE(pair.Guides().empty());
}

TEST(RulersTest, TheCornerBoxSwitchesOnPressAndReleaseInsideIt) {
  Pair pair;
  pair.Drag(Point(200, 10), Point(200, 300));
  // Released outside the box: no switch.
  pair.Drag(Point(10, 10), Point(60, 60));
  EXPECT_TRUE(pair.rulers.IsVisible());
  EXPECT_EQ(pair.Guides().size(), 1u);
  // On the edge the box shares with the top strip: a switch, and no guide left behind.
  pair.Drag(Point(23, 10), Point(12, 12));
  EXPECT_FALSE(pair.rulers.IsVisible());
  EXPECT_TRUE(pair.rulers.IsChanged());
  EXPECT_EQ(pair.Guides().size(), 1u);

  // Off: the strips are not hit, the corner box and the guides still are.
  int kind = -1;
  EXPECT_FALSE(pair.rulers.HitTest(Point(200, 10), kind));
  EXPECT_EQ(kind, 2);
  EXPECT_TRUE(pair.rulers.HitTest(Point(5, 5), kind));
  EXPECT_EQ(kind, 2);
  EXPECT_TRUE(pair.rulers.HitTest(Point(400, 301), kind));
  EXPECT_EQ(kind, Guide::kHorizontal);
  Math::Point offset(7, 7);
  EXPECT_FALSE(pair.rulers.Snap(Math::Rectangle(0.0f, 298.0f, 50.0f, 350.0f), offset));
  EXPECT_EQ(offset, Math::Point(0, 0));

  pair.Drag(Point(5, 5), Point(6, 6));
  EXPECT_TRUE(pair.rulers.IsVisible());
  EXPECT_TRUE(pair.rulers.HitTest(Point(200, 10), kind));
  EXPECT_EQ(kind, 2);
  EXPECT_FALSE(pair.rulers.HitTest(Point(400, 400), kind));
  EXPECT_EQ(pair.rulers.TrackGuide(Point(400, 300)), Guide::kHorizontal);
  EXPECT_EQ(pair.rulers.TrackGuide(Point(400, 400)), 2);

  // Hidden mode: nothing is hit.
  pair.units->hidden = true;
  EXPECT_FALSE(pair.rulers.HitTest(Point(5, 5), kind));
}

TEST(RulersTest, EdgesWithinFivePixelsSnapToTheFirstGuideOfEachAxis) {
  Pair pair;
  pair.Drag(Point(200, 10), Point(200, 300));  // horizontal at y 300
  pair.Drag(Point(200, 10), Point(200, 303));  // a later one within reach
  pair.Drag(Point(10, 200), Point(400, 200));  // vertical at x 400
  ASSERT_EQ(pair.Guides().size(), 3u);
  struct Case {
    const char* name;
    Math::Rectangle rect;  // left, top, right, bottom
    bool snaps;
    Math::Point offset;
  };
  const Case cases[] = {
      {"top 5 above", {0, 295, 50, 340}, true, {0, 5}},
      {"top 6 above", {0, 294, 50, 340}, false, {0, 0}},
      {"top 5 below, the earlier guide wins", {0, 305, 50, 340}, true, {0, -5}},
      {"bottom near", {0, 200, 50, 298}, true, {0, 2}},
      {"top before bottom", {0, 298, 50, 302}, true, {0, 2}},
      {"left and top", {396, 301, 450, 340}, true, {4, -1}},
      {"right", {300, 100, 405, 150}, true, {-5, 0}},
      {"right 6 away", {300, 100, 406, 150}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Math::Point offset(9, 9);
    EXPECT_EQ(pair.rulers.Snap(c.rect, offset), c.snaps);
    EXPECT_EQ(offset, c.offset);
  }
}

TEST(RulersTest, GuidesKeepTheirPlaceOnThePageAcrossZoomAndScroll) {
  Pair pair;
  pair.Drag(Point(10, 200), Point(196, 250));  // 96 pixels right of the page's left edge
  const Math::Rectangle scrolled(50.0f, 80.0f, 50.0f + 1632.0f, 80.0f + 2112.0f);
  pair.rulers.Layout(800.0f, 600.0f, scrolled, scrolled, 200.0f);
  EXPECT_EQ(pair.Guides(), (Guides{{Guide::kVertical, 50 + 192}}));
  EXPECT_EQ(pair.rulers.GetGuides().front().GetLength(), 600u);
}

// Guides under the rulers, the rulers under the corner box; the print preview's mode draws no
// guides and no corner box.
TEST(RulersTest, DrawsGuidesUnderRulersUnderTheCornerBox) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Pair pair;
    pair.Drag(Point(200, 10), Point(200, 300));
    pair.rulers.SetMode(mode);
    pair.Layout();
    auto bitmap =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(800, 600), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
    bitmap->ColorFill(nullptr, 0xFFFAFAFAu);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    const Graphics::Matrix before(1, 0, 0, 1, 0, 0);
    target->SetTransform(before);
    pair.rulers.Draw(target, Graphics::Matrix());
    EXPECT_EQ(target->GetTransform(), before);
    target->EndPaint();
    const KeloTest::PageImage image = KeloTest::ToPageImage(bitmap);
    auto at = [&](int x, int y) { return image.pixels[static_cast<std::size_t>(y * 800 + x)]; };
    if (mode == 0) {
      EXPECT_EQ(at(400, 300), 0x4D82B8u);  // the guide over the page
      EXPECT_EQ(at(2, 300), 0xE6E6E6u);  // covered by the left ruler
      EXPECT_EQ(at(1, 1), 0xE6E6E6u);  // the corner box
      EXPECT_EQ(at(12, 12), 0xFFFFFFu);
      EXPECT_EQ(at(4, 9), 0x000000u);  // its symbol
    } else {
      EXPECT_EQ(at(400, 300), 0xFAFAFAu);
      EXPECT_EQ(at(1, 1), 0xFAFAFAu);
      EXPECT_EQ(at(12, 12), 0xFAFAFAu);
    }
  }
}

}  // namespace
}  // namespace rulers_test
}  // namespace Core
