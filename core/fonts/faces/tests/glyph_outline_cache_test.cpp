/*
 * Drives the cache through insertions, finds, a forget and a clear, and checks which outlines
 * survive and how many bytes are counted. The parameterised suite replays a list of steps on a
 * single shard, where the eviction order is exact, then compares the surviving glyphs, the count
 * and the bytes with its own bookkeeping. The separate tests cover what one exact order can't
 * show: keys of several faces, several shards, and outlines still held after their entry is gone.
 */
#include "core/fonts/faces/glyph_outline_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace glyph_outline_cache_test {
namespace {

using Core::GlyphOutlineCache;

constexpr std::size_t kCeiling = 1000;
constexpr std::size_t kEntry = GlyphOutlineCache::kEntryBytes;

// Makes a new geometry on each call, so comparing pointers in a test proves that the very same
// outline came back.
std::shared_ptr<Graphics::Geometry> Square() {
  auto geometry = std::make_shared<Graphics::Geometry>();
  geometry->Rectangle({0, 0, 1, 1});
  return geometry;
}

struct Step {
  enum Kind { Insert, InsertEmpty, Find } kind;
  std::uint32_t glyph;
  // A Find ignores it, and InsertEmpty leaves it at 0, so such an entry costs kEntryBytes alone.
  std::size_t bytes = 0;  // of an insertion, besides kEntryBytes
};

struct EvictionCase {
  std::string name;
  std::vector<Step> steps;
  std::set<std::uint32_t> kept;
};

class GlyphOutlineCacheEvictionTest : public ::testing::TestWithParam<EvictionCase> {};

TEST_P(GlyphOutlineCacheEvictionTest, KeepsTheMostRecentlyUsedWithinItsCeiling) {
  // One shard: its share is the whole ceiling and its order is exact.
  GlyphOutlineCache cache(kCeiling, 1);
  // Holds the size last inserted per glyph; a replaced key overwrites its size, just as the cache
  // must count it once.
  std::map<std::uint32_t, std::size_t> sizes;
  for (const Step& step : GetParam().steps) {
    const GlyphOutlineCache::Key key{7, step.glyph};
    if (step.kind == Step::Find) {
      cache.Find(key);
    } else {
      cache.Insert(key, step.kind == Step::Insert ? Square() : nullptr, step.bytes);
      sizes[step.glyph] = step.bytes + kEntry;
    }
    // Checked after each step, so an overshoot that a later insertion would hide still fails.
    EXPECT_LE(cache.GetBytes(), kCeiling);
  }
  std::set<std::uint32_t> kept;
  std::size_t keptBytes = 0;
  for (const auto& [glyph, bytes] : sizes) {
    // These finds renew entries as well, which does no harm because no insertion follows.
    const auto found = cache.Find({7, glyph});
    if (!found.found) continue;
    kept.insert(glyph);
    keptBytes += bytes;
  }
  EXPECT_EQ(kept, GetParam().kept);
  EXPECT_EQ(cache.GetCount(), kept.size());
  EXPECT_EQ(cache.GetBytes(), keptBytes);
}

// An entry costs its bytes plus kEntryBytes, 96 by the 246 bytes worked out further down. Three
// entries of 300 need 3 * 396 = 1188, so one must go, while two need 792. In the large-entry case
// 3 * 196 + 796 = 1384; dropping glyph 1 leaves 1188 and dropping glyph 2 leaves 992, which fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphOutlineCacheEvictionTest,
    ::testing::Values(
        EvictionCase{"WithinTheCeilingAllStay",
                     {{Step::Insert, 1, 100}, {Step::Insert, 2, 100}, {Step::Insert, 3, 100}},
                     {1, 2, 3}},
        EvictionCase{
            "TheOldestGoesFirst", {{Step::Insert, 1, 300}, {Step::Insert, 2, 300}, {Step::Insert, 3, 300}}, {2, 3}},
        EvictionCase{"AFindRenewsAnEntry",
                     {{Step::Insert, 1, 300}, {Step::Insert, 2, 300}, {Step::Find, 1}, {Step::Insert, 3, 300}},
                     {1, 3}},
        EvictionCase{"ALargeEntryDropsSeveral",
                     {{Step::Insert, 1, 100}, {Step::Insert, 2, 100}, {Step::Insert, 3, 100}, {Step::Insert, 4, 700}},
                     {3, 4}},
        // An outline that alone passes the ceiling is handed to its caller, never kept.
        EvictionCase{"AnEntryPastTheCeilingIsNotKeptAndDropsNothing",
                     {{Step::Insert, 1, 100}, {Step::Insert, 2, kCeiling}},
                     {1}},
        EvictionCase{"AnEntryExactlyAtTheCeilingIsKeptAlone",
                     {{Step::Insert, 1, 100}, {Step::Insert, 2, kCeiling - kEntry}},
                     {2}},
        EvictionCase{"ReplacingAKeyCountsItOnce",
                     {{Step::Insert, 1, 300}, {Step::Insert, 1, 300}, {Step::Insert, 2, 300}},
                     {1, 2}},
        // A glyph without an outline is kept as such, so its face does not load it again.
        EvictionCase{"GlyphsWithoutOutlinesAreKeptAndDroppedToo",
                     {{Step::InsertEmpty, 1}, {Step::Insert, 2, 400}, {Step::Insert, 3, 400}},
                     {2, 3}}),
    [](const auto& info) { return info.param.name; });

TEST(GlyphOutlineCacheTest, FindsWhatWasKeptAndTellsAnEmptyOutlineFromAMiss) {
  // Both entries together need 292 bytes, so they fit even if they share one shard of 1000.
  GlyphOutlineCache cache(4 * kCeiling, 4);
  const auto square = Square();
  cache.Insert({1, 10}, square, 100);
  cache.Insert({1, 11}, nullptr, 0);
  EXPECT_EQ(cache.Find({1, 10}).outline, square);
  const auto empty = cache.Find({1, 11});
  EXPECT_TRUE(empty.found);
  EXPECT_FALSE(empty.outline);
  // The same glyph of another face, and another glyph of the same face.
  EXPECT_FALSE(cache.Find({2, 10}).found);
  EXPECT_FALSE(cache.Find({1, 12}).found);
}

TEST(GlyphOutlineCacheTest, EveryShardKeepsToItsShareOfTheCeiling) {
  constexpr std::size_t kShards = 4;
  GlyphOutlineCache cache(kShards * kCeiling, kShards);
  EXPECT_EQ(cache.GetCeiling(), kShards * kCeiling);
  for (std::uint32_t glyph = 0; glyph < 200; ++glyph) {
    cache.Insert({3, glyph}, Square(), 150);
    // ASSERT rather than EXPECT, so the first overshoot ends the test instead of repeating for up
    // to 200 glyphs.
    ASSERT_LE(cache.GetBytes(), cache.GetCeiling()) << glyph;
  }
  // Each shard holds at most four entries of 246 bytes in its 1,000.
  EXPECT_LE(cache.GetCount(), kShards * 4);
  // Of 200 glyphs over four shards, some shard receives at least 50, and a full one holds four
  // (984 bytes), so this bound doesn't depend on an even spread.
  EXPECT_GE(cache.GetCount(), kShards);
  // The newest entry is always kept.
  EXPECT_TRUE(cache.Find({3, 199}).found);
  EXPECT_FALSE(cache.Find({3, 0}).found);
}

TEST(GlyphOutlineCacheTest, ForgettingAFaceDropsItsOutlinesAlone) {
  // Each shard has 4000 bytes and all twelve entries need 2352, so nothing is evicted and a
  // missing entry can only be the work of Forget.
  GlyphOutlineCache cache(8 * kCeiling, 2);
  for (std::uint32_t glyph = 0; glyph < 6; ++glyph) {
    cache.Insert({1, glyph}, Square(), 100);
    cache.Insert({2, glyph}, Square(), 100);
  }
  cache.Forget(1);
  for (std::uint32_t glyph = 0; glyph < 6; ++glyph) {
    EXPECT_FALSE(cache.Find({1, glyph}).found) << glyph;
    EXPECT_TRUE(cache.Find({2, glyph}).found) << glyph;
  }
  EXPECT_EQ(cache.GetCount(), 6u);
  EXPECT_EQ(cache.GetBytes(), 6 * (100 + kEntry));
  cache.Clear();
  EXPECT_EQ(cache.GetCount(), 0u);
  EXPECT_EQ(cache.GetBytes(), 0u);
}

TEST(GlyphOutlineCacheTest, AnOutlineHandedOutOutlivesItsEntry) {
  GlyphOutlineCache cache(kCeiling, 1);
  cache.Insert({1, 1}, Square(), 800);
  const auto held = cache.Find({1, 1}).outline;
  // Two entries of 896 bytes can't share 1000, so this insertion evicts the first while its
  // outline is still held.
  cache.Insert({1, 2}, Square(), 800);
  EXPECT_FALSE(cache.Find({1, 1}).found);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->GetBound(Graphics::Matrix()), (Graphics::Rect<float>{0, 0, 1, 1}));
}

}  // namespace
}  // namespace glyph_outline_cache_test
