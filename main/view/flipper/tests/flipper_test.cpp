// The page-flip book: spreads, turns and their ends, the fit, the kept pages, and the fold
// geometry of a dragged corner.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "main/view/flipper/book_line.h"
#include "main/view/flipper/flipper.h"
#include "main/view/tests/fake_view.h"

namespace flipper_test {
namespace {

using View::Flipper;
using ViewTest::Fixture;
using ViewTest::Letters;

// Letter pages: W = 612, H = 792, h = 396.
constexpr float kW = 612;
constexpr float kH = 396;

void ExpectPoint(const Math::Point& actual, const Math::Point& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

TEST(FlipperTest, TheFirstSpreadHasNoPreviousPage) {
  Fixture f(Letters(12));
  Flipper book(f.view);
  EXPECT_EQ(book.GetLeftPage(), -1);
  EXPECT_EQ(book.GetRightPage(), 0);
  EXPECT_FALSE(book.InLeftHotZone({-kW, kH}));
  EXPECT_TRUE(book.InRightHotZone({kW, kH}));
  // The outer fifth only.
  EXPECT_FALSE(book.InRightHotZone({0.7f * kW, 0}));
  EXPECT_TRUE(book.InRightHotZone({0.85f * kW, 0}));
  // A backward turn has nothing to turn.
  book.BeginTurn({-kW, kH}, 1);
  EXPECT_EQ(book.GetDirection(), 0);
}

TEST(FlipperTest, SpreadsAndDistances) {
  struct Case {
    int shown;  // 0-based page given to ShowPage
    int left;
    int right;
    int target;  // 0-based page to go to
    int distance;  // in spreads
  };
  const Case cases[] = {
      {0, -1, 0, 9, 5}, {1, 1, 2, 2, 0},  // pages 2 and 3 (1-based) share a spread
      {2, 1, 2, 0, -1}, {5, 5, 6, 11, 3}, {10, 9, 10, 1, -4},
  };
  for (const Case& c : cases) {
    Fixture f(Letters(12));
    Flipper book(f.view);
    ASSERT_TRUE(book.ShowPage(c.shown));
    EXPECT_EQ(book.GetLeftPage(), c.left) << c.shown;
    EXPECT_EQ(book.GetRightPage(), c.right) << c.shown;
    EXPECT_EQ(book.GetSpreadDistance(c.target), c.distance) << c.shown;
  }
  Fixture f(Letters(12));
  Flipper book(f.view);
  for (int invalid : {-1, 12}) EXPECT_FALSE(book.ShowPage(invalid)) << invalid;
}

TEST(FlipperTest, TurnsCommitAcrossTheSpineAndUndoOnTheirSide) {
  struct Case {
    const char* name;
    int shown;
    Math::Point from;
    int step;
    Math::Point releasedAt;
    bool force;
    int left;
    int right;
  };
  const Case cases[] = {
      // Five spreads at once: the leaf shows page 9 on its back and reveals page 10.
      {"forward, across", 0, {kW, kH}, 5, {-300, kH}, false, 9, 10},
      {"forward, back on its side", 0, {kW, kH}, 5, {300, kH}, false, -1, 0},
      {"forward, forced", 0, {kW, kH}, 1, {300, kH}, true, 1, 2},
      {"backward, across", 4, {-kW, kH}, 1, {300, kH}, false, 1, 2},
      {"backward, back on its side", 4, {-kW, kH}, 1, {-300, kH}, false, 3, 4},
  };
  for (const Case& c : cases) {
    Fixture f(Letters(12));
    Flipper book(f.view);
    book.ShowPage(c.shown);
    book.BeginTurn(c.from, c.step);
    ASSERT_NE(book.GetDirection(), 0) << c.name;
    book.MoveCorner(c.releasedAt);
    book.EndTurn(c.force);
    EXPECT_EQ(book.GetLeftPage(), c.left) << c.name;
    EXPECT_EQ(book.GetRightPage(), c.right) << c.name;
    EXPECT_EQ(book.GetDirection(), 0) << c.name;
    EXPECT_EQ(book.GetLeafLeftFace(), -1) << c.name;
    EXPECT_EQ(book.GetLeafRightFace(), -1) << c.name;
  }
  // While turning, the leaf's faces and the revealed page.
  Fixture f(Letters(12));
  Flipper book(f.view);
  book.BeginTurn({kW, kH}, 5);
  EXPECT_EQ(book.GetLeafRightFace(), 0);
  EXPECT_EQ(book.GetLeafLeftFace(), 9);
  EXPECT_EQ(book.GetRightPage(), 10);
  EXPECT_EQ(book.GetLeftPage(), -1);
}

TEST(FlipperTest, TheCornerStaysWithinReachOfTheSpineEnds) {
  // The lower outer corner is at most W from the lower spine end and at most the page's diagonal
  // from the upper one; within reach a point is kept as it is.
  const float diagonal = std::hypot(kW, 2 * kH);
  for (const Math::Point to :
       {Math::Point(kW, kH + 500), Math::Point(-2000, kH), Math::Point(0, -3000), Math::Point(200, 100)}) {
    Fixture f(Letters(12));
    Flipper book(f.view);
    book.BeginTurn({kW, kH}, 1);
    book.MoveCorner(to);
    const Math::Point k = book.GetCorner();
    const std::string what = std::to_string(to.x) + ", " + std::to_string(to.y);
    EXPECT_LE(std::hypot(k.x, k.y - kH), kW + 0.01f) << what;
    EXPECT_LE(std::hypot(k.x, k.y + kH), diagonal + 0.01f) << what;
    if (std::hypot(to.x, to.y - kH) <= kW) ExpectPoint(k, to, what);
  }
}

TEST(FlipperTest, StacksAndTheLastSpread) {
  struct Case {
    int pages;
    int shown;
    float left;
    float right;
    bool next;
  };
  const Case cases[] = {
      {1000, 0, 0, 500 / 13.0f, true},
      {1000, 999, 499 / 13.0f, 0, false},
      // An even page count ends with a spread whose right page does not exist.
      {4, 3, 1 / 13.0f, 0, false},
      {5, 1, 0, 1 / 13.0f, true},
  };
  for (const Case& c : cases) {
    Fixture f(Letters(c.pages));
    Flipper book(f.view);
    book.ShowPage(c.shown);
    EXPECT_FLOAT_EQ(book.GetLeftStack(), c.left) << c.pages << " " << c.shown;
    EXPECT_FLOAT_EQ(book.GetRightStack(), c.right) << c.pages << " " << c.shown;
    EXPECT_EQ(book.InRightHotZone({kW, kH}), c.next) << c.pages << " " << c.shown;
  }
}

TEST(FlipperTest, FittingTheBook) {
  struct Case {
    std::vector<ViewTest::FakePage> pages;
    Math::Point client;
    float zoom;
    Math::Point offset;
  };
  const Case cases[] = {
      // The spread 1224 × 792 in 1224 × 1000: the width decides, centred vertically.
      {Letters(3), {1224, 1000}, 100, {0, 104}},
      // In 2000 × 396 the height decides: half size, centred across.
      {Letters(3), {2000, 396}, 50, {694, 0}},
      // Pages of different sizes: the largest width and height.
      {{{300, 792}, {612, 400}}, {1224, 792}, 100, {0, 0}},
      // No pages: no size to fit, and nothing divided by zero.
      {{}, {1000, 700}, 100, {0, 0}},
  };
  for (const Case& c : cases) {
    Fixture f(c.pages);
    Flipper book(f.view);
    book.FitInto(c.client.x, c.client.y);
    EXPECT_FLOAT_EQ(book.GetZoom(), c.zoom) << c.client.x;
    ExpectPoint(book.GetOffset(), c.offset, "offset");
    EXPECT_TRUE(std::isfinite(book.ViewToBook({10, 10}).x));
  }
  Fixture f(Letters(3));
  Flipper book(f.view);
  book.FitInto(1224, 792);
  ExpectPoint(book.ViewToBook({612, 396}), {0, 0}, "the spine's middle");
  ExpectPoint(book.ViewToBook({0, 0}), {-kW, -kH}, "top left");
}

TEST(FlipperTest, PagesFarFromTheSpreadAreReleasedAndUnloaded) {
  Fixture f(Letters(30));
  Flipper book(f.view);
  book.ShowPage(10);  // spread (9, 10): pages 5 .. 14 stay
  for (int i = 0; i < 20; ++i) book.KeepPage(i);
  book.TrimKeptPages();
  EXPECT_EQ(book.GetKeptPages(), (std::set<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  const std::vector<int> gone{0, 1, 2, 3, 4, 15, 16, 17, 18, 19};
  EXPECT_EQ(f.document->released, gone);
  EXPECT_EQ(f.document->unloaded, gone);
}

TEST(BookLineTest, Crossings) {
  struct Case {
    View::BookLine first;
    View::BookLine second;
    Math::Point crossing;
  };
  const Case cases[] = {
      {{1, 0, -3}, {0, 1, -4}, {3, 4}},
      {View::BookLine::Through({0, 0}, {2, 2}), View::BookLine::Through({0, 2}, {2, 0}), {1, 1}},
      // Parallel, and parallel within 0.001: (0, 0).
      {{1, 1, -5}, {1, 1, 5}, {0, 0}},
      {{1, 0, -3}, {1, 0.0009f, -7}, {0, 0}},
  };
  for (const Case& c : cases) ExpectPoint(c.first.Cross(c.second), c.crossing, "crossing");
}

TEST(FlipperTest, FoldGeometry) {
  Fixture f(Letters(12));
  struct Case {
    const char* name;
    Math::Point corner;
    float angle;  // negative: not checked
    Math::Point fb;
    Math::Point ft;
    Math::Point eb;
  };
  const Case cases[] = {
      // A horizontal drag folds vertically, half way: the band 75 units towards the corner.
      {"horizontal", {kW - 200, kH}, 0, {kW - 100, kH}, {kW - 100, -kH}, {kW - 175, kH}},
      // Near the start the band reaches no further than the folded part is wide.
      {"short horizontal", {kW - 40, kH}, 0, {kW - 20, kH}, {kW - 20, -kH}, {kW - 40, kH}},
      // Near the spine the band does not cross it.
      {"near the spine", {-kW + 60, kH}, 0, {30, kH}, {30, -kH}, {0, kH}},
      // Dragged mostly upwards, the fold leaves through the outer edge above the corner.
      {"through the outer edge", {kW - 100, kH - 150}, -1, {kW - 162.5f, kH}, {kW, kH - 325.0f / 3}, {0, 0}},
  };
  for (const Case& c : cases) {
    Flipper book(f.view);
    book.BeginTurn({kW, kH}, 1);
    book.MoveCorner(c.corner);
    const Flipper::Fold& fold = book.GetFold();
    if (c.angle >= 0) {
      EXPECT_FLOAT_EQ(fold.angle, c.angle) << c.name;
      ExpectPoint(fold.eb, c.eb, std::string(c.name) + " Eb");
    }
    EXPECT_GE(fold.angle, 0) << c.name;
    EXPECT_LT(fold.angle, 2 * std::numbers::pi_v<float>) << c.name;
    ExpectPoint(fold.fb, c.fb, std::string(c.name) + " Fb");
    ExpectPoint(fold.ft, c.ft, std::string(c.name) + " Ft");
    // The lower outer corner lands on the dragged corner.
    ExpectPoint(fold.cb, book.GetCorner(), std::string(c.name) + " Cb");
    ExpectPoint(fold.ab, {(fold.eb.x + fold.fb.x) / 2, (fold.eb.y + fold.fb.y) / 2}, std::string(c.name) + " Ab");
  }
}

}  // namespace
}  // namespace flipper_test
