/*
 * Checks how regions combine, answer queries and move, and how a rectangle list is split into
 * disjoint pieces. Lists go in through ListOf and come back through RectsOf, while RegionRuns
 * exposes the run array so that the stored form is compared as well as the area. Tables with
 * hand-written results cover the named cases, further tests push coordinates and sizes to the
 * limits of int, and a randomized test paints the same rectangles into bitsets and compares the
 * areas. Areas exclude their right and bottom edges, but point queries count edges as inside.
 */
#include "graphics/region.h"

#include <gtest/gtest.h>

#include <bitset>
#include <climits>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "graphics/exception.h"
#include "graphics/rect_list.h"

namespace Graphics {

// Reads the run array of a region.
class RegionRuns {
 public:
  // A null runs_ reads as an empty vector. Empty regions and single rectangles look the same here,
  // so a caller needs GetBound or GetRects to tell them apart.
  static std::vector<int> Of(const Region& region) { return region.runs_ ? region.runs_->runs : std::vector<int>(); }
};

}  // namespace Graphics

namespace region_test {
namespace {

using Graphics::CombineMode;
using Graphics::Point;
using Graphics::Rect;
using Graphics::RectList;
using Graphics::Region;
using Graphics::RegionRuns;
using R = Rect<int>;
using Rects = std::vector<R>;

// Closes each band and, once more, the whole array. The array starts with the top of the first
// band; a band is then its bottom, its left and right pairs, and S. So {0, 10, 0, 10, 20, 30, S,
// S} starts at y 0, has one band down to y 10 with the intervals 0..10 and 20..30, and ends.
constexpr int S = Region::EndMark;

// Hands the rectangles to Add unfiltered, reversed and degenerate ones too, so the code under test
// decides what becomes of them.
RectList<int> ListOf(const Rects& rects) {
  RectList<int> list;
  for (const R& r : rects) list.Add(r);
  return list;
}

// The begin and end iterators come from two calls of GetRects, so it has to return a reference to
// the one stored container.
Rects RectsOf(const RectList<int>& list) { return Rects(list.GetRects().begin(), list.GetRects().end()); }

// Comparing this text instead of the rectangles makes a failed check print the coordinates of both
// sides. An empty list gives an empty string.
std::string Show(const Rects& rects) {
  std::string text;
  for (const R& r : rects) {
    text += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
            std::to_string(r.bottom) + ")";
  }
  return text;
}

// ---- Combinations with their exact runs and rectangles ------------------------------------------

struct CombineCase {
  const char* name;
  // The operands are ordered: Exclude is a minus b, and ReverseExclude is b minus a.
  Rects a;
  Rects b;
  CombineMode::Enum mode;
  std::vector<int> runs;  // empty for an empty or rectangle region
  // Order counts, because the check compares text: bands from top to bottom, and left to right
  // within a band.
  Rects rects;
};

// The overlapping squares show how bands arise: y 0 to 5 holds only the first square (0..10), y 5
// to 10 both joined (0..15), and y 10 to 15 only the second (5..15). A band's top is the bottom of
// the one before it, so empty space between two rectangles needs a band of its own: "20, S" in the
// vertical gap case ends at y 20 and has no intervals.
const std::vector<CombineCase> CombineCases = {
    {"disjoint rectangles make one band of two intervals",
     {{0, 0, 10, 10}},
     {{20, 0, 30, 10}},
     CombineMode::Union,
     {0, 10, 0, 10, 20, 30, S, S},
     {{0, 0, 10, 10}, {20, 0, 30, 10}}},
    {"touching intervals join into a rectangle",
     {{0, 0, 10, 10}},
     {{10, 0, 20, 10}},
     CombineMode::Union,
     {},
     {{0, 0, 20, 10}}},
    {"equal bands join into a rectangle",
     {{0, 0, 10, 10}},
     {{0, 10, 10, 20}},
     CombineMode::Union,
     {},
     {{0, 0, 10, 20}}},
    {"touching rectangles do not intersect", {{0, 0, 10, 10}}, {{10, 0, 20, 10}}, CombineMode::Intersect, {}, {}},
    {"excluding a touching rectangle leaves the first",
     {{0, 0, 10, 10}},
     {{10, 0, 20, 10}},
     CombineMode::Exclude,
     {},
     {{0, 0, 10, 10}}},
    {"reverse exclusion from an empty region gives the second",
     {},
     {{5, 5, 8, 9}},
     CombineMode::ReverseExclude,
     {},
     {{5, 5, 8, 9}}},
    {"reverse exclusion of disjoint regions gives the second",
     {{0, 0, 4, 4}},
     {{5, 5, 8, 9}},
     CombineMode::ReverseExclude,
     {},
     {{5, 5, 8, 9}}},
    {"reverse exclusion is the second minus the first",
     {{0, 0, 10, 10}},
     {{5, 0, 20, 10}},
     CombineMode::ReverseExclude,
     {},
     {{10, 0, 20, 10}}},
    {"a rectangle xor itself is empty", {{0, 0, 10, 10}}, {{0, 0, 10, 10}}, CombineMode::Xor, {}, {}},
    {"two overlapping squares make three bands",
     {{0, 0, 10, 10}},
     {{5, 5, 15, 15}},
     CombineMode::Union,
     {0, 5, 0, 10, S, 10, 0, 15, S, 15, 5, 15, S, S},
     {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
    {"a hole splits the middle band",
     {{0, 0, 30, 30}},
     {{10, 10, 20, 20}},
     CombineMode::Exclude,
     {0, 10, 0, 30, S, 20, 0, 10, 20, 30, S, 30, 0, 30, S, S},
     {{0, 0, 30, 10}, {0, 10, 10, 20}, {20, 10, 30, 20}, {0, 20, 30, 30}}},
    {"a vertical gap is a band without intervals",
     {{0, 0, 10, 10}},
     {{0, 20, 10, 30}},
     CombineMode::Union,
     {0, 10, 0, 10, S, 20, S, 30, 0, 10, S, S},
     {{0, 0, 10, 10}, {0, 20, 10, 30}}},
    {"the leading and trailing gaps of an intersection are dropped",
     {{0, 0, 10, 10}, {0, 20, 10, 30}, {0, 40, 10, 50}},
     {{0, 15, 10, 35}},
     CombineMode::Intersect,
     {},
     {{0, 20, 10, 30}}},
    {"xor of crossing bars leaves four arms and no centre",
     {{0, 10, 30, 20}},
     {{10, 0, 20, 30}},
     CombineMode::Xor,
     {0, 10, 10, 20, S, 20, 0, 10, 20, 30, S, 30, 10, 20, S, S},
     {{10, 0, 20, 10}, {0, 10, 10, 20}, {20, 10, 30, 20}, {10, 20, 20, 30}}},
    {"a reversed rectangle is empty, never a negative area",
     {{10, 10, 0, 0}},
     {{2, 2, 4, 4}},
     CombineMode::Union,
     {},
     {{2, 2, 4, 4}}},
};

TEST(RegionTest, CombineGivesExactRunsAndRectangles) {
  for (const CombineCase& c : CombineCases) {
    SCOPED_TRACE(c.name);
    const Region result = Region::Combine(Region(ListOf(c.a)), Region(ListOf(c.b)), c.mode);
    // Different run arrays can describe the same area, so the rectangles alone would not show that
    // the stored form is the expected one.
    EXPECT_EQ(RegionRuns::Of(result), c.runs);
    const RectList<int> rects = result.GetRects();
    EXPECT_EQ(Show(RectsOf(rects)), Show(c.rects));
    // The bound has to be as tight as the rectangles, for example after an intersection has
    // dropped its outer gaps.
    EXPECT_EQ(result.GetBound(), rects.GetBound());
    EXPECT_EQ(result.IsAreaEmpty(), c.rects.empty());
  }
}

// Emptiness arises here by default construction, zero width, reversed sides and an intersection of
// squares that share only the corner (5, 5). The bound must not keep the position of the rectangle
// the region was made from.
TEST(RegionTest, EmptyRegionsHaveAZeroBound) {
  EXPECT_EQ(Region().GetBound(), R());
  EXPECT_EQ(Region(R(3, 3, 3, 9)).GetBound(), R());
  EXPECT_EQ(Region(R(9, 3, 3, 9)).GetBound(), R());
  EXPECT_TRUE(Region(R(3, 9, 9, 3)).IsAreaEmpty());
  EXPECT_EQ(Region::Combine(Region(R(0, 0, 5, 5)), Region(R(5, 5, 9, 9)), CombineMode::Intersect).GetBound(), R());
  EXPECT_TRUE(Region().GetRects().IsEmpty());
}

TEST(RegionTest, QueriesFollowTheArea) {
  const Region square(R(0, 0, 10, 10));
  // The ring has a hole from 3 to 7. The point (3, 5) touches pixel (2, 5), which belongs to the
  // ring, and so counts as inside; the four pixels around (5, 5) all lie in the hole, so that
  // point is outside.
  const Region ring = Region::Combine(square, Region(R(3, 3, 7, 7)), CombineMode::Exclude);
  struct {
    const char* name;
    bool actual;
    bool expected;
  } const cases[] = {
      {"a point on the far corner is inside the bound", square.Contains(Point<int>(10, 10)), true},
      {"a point on the near corner", square.Contains(Point<int>(0, 0)), true},
      {"a point past the right edge", square.Contains(Point<int>(11, 10)), false},
      {"a point above the top", square.Contains(Point<int>(5, -1)), false},
      {"a smaller square inside", square.Contains(Region(R(2, 2, 4, 4))), true},
      {"a square reaching out", square.Contains(Region(R(5, 5, 15, 15))), false},
      {"the empty region", square.Contains(Region()), true},
      {"the hole of the ring", ring.Contains(Region(R(3, 3, 7, 7))), false},
      {"a point in the hole of the ring", ring.Contains(Point<int>(5, 5)), false},
      {"a point on the edge of the ring's hole", ring.Contains(Point<int>(3, 5)), true},
      {"the ring's own frame", square.Contains(ring), true},
      {"touching squares do not intersect", square.HasIntersection(Region(R(10, 0, 20, 10))), false},
      {"overlapping squares intersect", square.HasIntersection(Region(R(9, 9, 20, 20))), true},
      {"a square inside the hole misses the ring", ring.HasIntersection(Region(R(4, 4, 6, 6))), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(RegionTest, OffsetMovesEveryRectangleAndLeavesCopiesInPlace) {
  const Region region = Region(ListOf({{0, 0, 10, 10}, {5, 5, 15, 15}, {30, 0, 40, 3}}));
  // If Offset wrote into storage shared with the source of the copy, region would move as well;
  // the last two checks would catch that.
  Region moved = region;
  moved.Offset(Point<int>(5, 5));
  Rects expected;
  for (const R& r : RectsOf(region.GetRects())) expected.emplace_back(r.left + 5, r.top + 5, r.right + 5, r.bottom + 5);
  EXPECT_EQ(Show(RectsOf(moved.GetRects())), Show(expected));
  EXPECT_EQ(moved.GetBound(), R(5, 5, 45, 20));
  EXPECT_EQ(region.GetBound(), R(0, 0, 40, 15));
  // The third rectangle ends at y 3, which cuts the first band there, so the first square's top
  // piece is 10 wide and 3 high.
  EXPECT_EQ(RectsOf(region.GetRects()).front(), R(0, 0, 10, 3));
}

TEST(RegionTest, OffsetSaturatesAtTheEndsOfTheRange) {
  Region rect(R(0, 0, 10, 10));
  // The left edge fits at INT_MAX - 5, but the right edge would be INT_MAX + 5 and is held at
  // INT_MAX - 1, so the width shrinks from 10 to 4.
  rect.Offset(INT_MAX - 5, 0);
  EXPECT_EQ(rect.GetBound(), R(INT_MAX - 5, 0, INT_MAX - 1, 10)) << "INT_MAX itself ends the runs";

  Region gone(R(0, 0, 10, 10));
  // Top and bottom are both pushed to the upper limit, so no height is left and the region must
  // become empty.
  gone.Offset(0, INT_MAX);
  EXPECT_TRUE(gone.IsAreaEmpty());

  // Two intervals left of zero, pushed against INT_MIN: the first collapses, the second stays.
  Region pair = Region(ListOf({{-100, 0, -90, 10}, {-80, 0, -70, 10}}));
  // The first interval would run from INT_MIN - 15 to INT_MIN - 5; both ends stop at INT_MIN and
  // it vanishes. The second lands on INT_MIN + 5 to INT_MIN + 15 without touching the limit.
  pair.Offset(INT_MIN + 85, 0);
  EXPECT_EQ(Show(RectsOf(pair.GetRects())), Show({{INT_MIN + 5, 0, INT_MIN + 15, 10}}));
  // One interval in one band is a plain rectangle, so the run array has to go once the other
  // interval has collapsed.
  EXPECT_TRUE(RegionRuns::Of(pair).empty());

  Region far(R(INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10));
  // Left and top cannot go lower and stay, while right and bottom still move by one: each side
  // shrinks from 10 to 9.
  far.Offset(-1, -1);
  EXPECT_EQ(far.GetBound(), R(INT_MIN, INT_MIN, INT_MIN + 9, INT_MIN + 9));
}

TEST(RegionTest, AnOutputTooLargeForTheRunArrayIsRefusedBeforeAllocation) {
  // 40,000 columns through 40,000 bands: about 3.2e9 values, beyond any int-indexed array.
  const int n = 40000;
  RectList<int> columns;
  RectList<int> rows;
  // The columns are one unit wide with gaps of one unit, so they never join. The rows alternate
  // between widths 1 and 2: a row of width 2 fills the gap between the first two columns, a row of
  // width 1 adds nothing. Neighbouring bands therefore differ; if all rows were alike, the bands
  // would merge into one and the result would be small.
  for (int i = 0; i < n; ++i) {
    columns.Add(R(2 * i, 0, 2 * i + 1, n));
    rows.Add(R(0, i, 1 + i % 2, i + 1));
  }
  const Region a(columns);
  const Region b(rows);
  try {
    Region::Combine(a, b, CombineMode::Union);
    FAIL() << "no exception";
  } catch (const Graphics::Exception& e) {
    EXPECT_STREQ(e.what(), "Not enough memory");
  }
  // The operand has to come through the refused combination unchanged.
  EXPECT_EQ(a.GetBound(), R(0, 0, 2 * n - 1, n));
}

// ---- Splitting lists into non-overlapping rectangles --------------------------------------------

TEST(RegionTest, RemoveRectListIntersectionsCutsInOrder) {
  // A rectangle loses what those before it in sorted order already cover. In the first case the
  // second square loses 5..10 by 5..10: the part right of x 10 keeps its full height, and the part
  // left of it starts at y 10. The areas agree: 225 - 25 = 150 + 50.
  struct {
    const char* name;
    Rects input;
    Rects output;
  } const cases[] = {
      {"overlapping squares", {{0, 0, 10, 10}, {5, 5, 20, 20}}, {{0, 0, 10, 10}, {10, 5, 20, 20}, {5, 10, 10, 20}}},
      {"a copy goes", {{0, 0, 10, 10}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
      {"a rectangle inside goes", {{0, 0, 10, 10}, {2, 2, 4, 4}}, {{0, 0, 10, 10}}},
      {"sorted by top, then left",
       {{5, 5, 6, 6}, {3, 0, 4, 1}, {0, 0, 1, 1}},
       {{0, 0, 1, 1}, {3, 0, 4, 1}, {5, 5, 6, 6}}},
      {"degenerate and reversed rectangles give nothing", {{5, 5, 5, 9}, {9, 9, 0, 0}, {1, 1, 2, 2}}, {{1, 1, 2, 2}}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RectList<int> out = Graphics::RemoveRectListIntersections(ListOf(c.input));
    EXPECT_EQ(Show(RectsOf(out)), Show(c.output));
    EXPECT_EQ(out.GetBound(), ListOf(c.output).GetBound());
  }
}

// ---- Against a bitmap ---------------------------------------------------------------------------

constexpr int Grid = 64;
using Pixels = std::bitset<Grid * Grid>;

// Takes coordinates from 0 to Grid only. An x beyond the right edge would set a pixel of the next
// row, since the index is y * Grid + x.
Pixels Paint(const Rects& rects) {
  Pixels p;
  for (const R& r : rects) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) p.set(static_cast<std::size_t>(y * Grid + x));
    }
  }
  return p;
}

// Checks that the rectangles are non-degenerate, inside the grid and pairwise disjoint, and
// returns what they cover.
Pixels PaintDisjoint(const Rects& rects) {
  Pixels p;
  for (const R& r : rects) {
    EXPECT_TRUE(r.left < r.right && r.top < r.bottom) << Show({r});
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= Grid && r.bottom <= Grid) << Show({r});
    // EXPECT does not stop the function, so the loops are clamped to keep a rectangle that failed
    // the check above from indexing outside the bitset.
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, Grid); ++y) {
      for (int x = std::max(r.left, 0); x < std::min(r.right, Grid); ++x) {
        const auto at = static_cast<std::size_t>(y * Grid + x);
        EXPECT_FALSE(p.test(at)) << "overlap at " << x << "," << y;
        p.set(at);
      }
    }
  }
  return p;
}

// The stored form is the unique one: sorted, non-touching intervals, no two equal neighbouring
// bands, no gap first or last, and a single rectangle never stored as runs.
void ExpectCanonical(const Region& region) {
  const std::vector<int> runs = RegionRuns::Of(region);
  if (runs.empty()) return;
  std::vector<std::vector<int>> bands;
  // The first value is the top of the first band. After that each bottom serves as the next top,
  // so the bottoms must rise strictly.
  int previousBottom = runs[0];
  std::size_t i = 1;
  // At the start of a band an S in place of a bottom is the final mark. With {0, 10, 0, 10, 20,
  // 30, S, S} the bottom is read at index 1, the pairs at 2 and 4, the band closes at 6, and the
  // loop stops at 7.
  while (runs[i] != S) {
    EXPECT_LT(previousBottom, runs[i]);
    previousBottom = runs[i++];
    std::vector<int> band;
    for (; runs[i] != S; i += 2) {
      EXPECT_LT(runs[i], runs[i + 1]);
      if (!band.empty()) {
        // Strictly less, because touching intervals such as 0..10 and 10..20 must be stored as
        // 0..20.
        EXPECT_LT(band.back(), runs[i]);
      }
      band.push_back(runs[i]);
      band.push_back(runs[i + 1]);
    }
    ++i;
    if (!bands.empty()) {
      EXPECT_NE(band, bands.back());
    }
    bands.push_back(band);
  }
  // The loop stops on the final mark, which has to be the last value: nothing may follow it.
  EXPECT_EQ(i + 1, runs.size());
  ASSERT_FALSE(bands.empty());
  EXPECT_FALSE(bands.front().empty());
  EXPECT_FALSE(bands.back().empty());
  EXPECT_FALSE(bands.size() == 1 && bands[0].size() == 2);
}

// Gives 0 to 12 rectangles, so empty operands occur too. Coordinates run up to and including Grid,
// which lets right and bottom edges lie on the border of the bitmap.
Rects RandomRects(std::mt19937& random) {
  std::uniform_int_distribution<int> count(0, 12);
  std::uniform_int_distribution<int> coordinate(0, Grid);
  Rects rects(static_cast<std::size_t>(count(random)));
  for (R& r : rects) {
    r = R(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
    // Mostly proper rectangles; now and then a reversed or degenerate one, which covers nothing.
    if (random() % 8 != 0)
      r = R(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom));
  }
  return rects;
}

Pixels PaintProper(const Rects& rects) {
  Rects proper;
  for (const R& r : rects) {
    if (r.left < r.right && r.top < r.bottom) proper.push_back(r);
  }
  return Paint(proper);
}

TEST(RegionTest, EveryModeAgreesWithABitmap) {
  // The fixed seed repeats the same rounds on each run of a build. The trace below prints both
  // lists, so a failing round can be copied into the table of cases.
  std::mt19937 random(20261218);
  for (int round = 0; round < 2000; ++round) {
    const Rects rectsA = RandomRects(random);
    const Rects rectsB = RandomRects(random);
    const Pixels pa = PaintProper(rectsA);
    const Pixels pb = PaintProper(rectsB);
    const Region a(ListOf(rectsA));
    const Region b(ListOf(rectsB));
    SCOPED_TRACE("round " + std::to_string(round) + " a " + Show(rectsA) + " b " + Show(rectsB));
    // Stops the test if a itself is wrong, since the comparisons built on it would then tell
    // nothing.
    ASSERT_EQ(PaintDisjoint(RectsOf(a.GetRects())), pa);

    // Each mode has a bitwise counterpart, which makes the bitmaps an independent model of the
    // combination.
    const struct {
      CombineMode::Enum mode;
      Pixels expected;
    } modes[] = {
        {CombineMode::Intersect, pa & pb}, {CombineMode::Union, pa | pb},           {CombineMode::Xor, pa ^ pb},
        {CombineMode::Exclude, pa & ~pb},  {CombineMode::ReverseExclude, pb & ~pa},
    };
    for (const auto& m : modes) {
      const Region result = Region::Combine(a, b, m.mode);
      const RectList<int> rects = result.GetRects();
      EXPECT_EQ(PaintDisjoint(RectsOf(rects)), m.expected) << "mode " << m.mode;
      EXPECT_EQ(result.IsAreaEmpty(), m.expected.none()) << "mode " << m.mode;
      EXPECT_EQ(result.GetBound(), rects.GetBound()) << "mode " << m.mode;
      ExpectCanonical(result);
    }
    // Region a contains b when no pixel of b lies outside a, which also holds for an empty b.
    EXPECT_EQ(a.Contains(b), (pb & ~pa).none());
    // A grid point is inside when one of the four pixels it touches is (edges count).
    for (int y = 0; y <= Grid; y += 3) {
      for (int x = 0; x <= Grid; x += 3) {
        bool touched = false;
        for (int py = y - 1; py <= y; ++py) {
          for (int px = x - 1; px <= x; ++px) {
            if (px >= 0 && py >= 0 && px < Grid && py < Grid && pa[static_cast<std::size_t>(py * Grid + px)])
              touched = true;
          }
        }
        EXPECT_EQ(a.Contains(Point<int>(x, y)), touched) << "point " << x << "," << y;
      }
    }
    EXPECT_EQ(a.HasIntersection(b), (pa & pb).any());

    // The pieces must cover exactly the pixels of the input, and PaintDisjoint also fails when two
    // of them overlap.
    const RectList<int> split = Graphics::RemoveRectListIntersections(ListOf(rectsA));
    EXPECT_EQ(PaintDisjoint(RectsOf(split)), pa);
    EXPECT_EQ(split.GetBound(), ListOf(RectsOf(split)).GetBound());
  }
}

}  // namespace
}  // namespace region_test
