#include "core/content/xobjects/type3_glyph_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace Core {
namespace type3_glyph_cache_test {
namespace {

std::shared_ptr<const Type3GlyphCache::Glyph> AGlyph(std::int32_t left = 0) {
  auto glyph = std::make_shared<Type3GlyphCache::Glyph>();
  glyph->left = left;
  return glyph;
}

Type3GlyphCache::Key GlyphKey(int glyph) {
  Type3GlyphCache::Key key;
  key.glyph = glyph;
  key.a = key.d = 12.0f;
  return key;
}

// The `left` of the glyph found, nothing when none is.
std::optional<std::int32_t> Found(Type3GlyphCache& cache, int glyph) {
  const Type3GlyphCache::Glyph* found = cache.Find(GlyphKey(glyph));
  if (!found) return std::nullopt;
  return found->left;
}

TEST(Type3GlyphCacheTest, FontsCountInOneTotalAndTheOnesUsedLongestAgoGoFirst) {
  Type3GlyphCache::TrimAllTo(0);
  const std::size_t before = Type3GlyphCache::GetTotalBytes();
  {
    Type3GlyphCache older, newer, other;
    older.Store(GlyphKey(1), AGlyph(), 1000);
    newer.Store(GlyphKey(1), AGlyph(), 300);
    // A second glyph under a key already kept counts nothing.
    newer.Store(GlyphKey(1), AGlyph(), 300);
    other.Store(GlyphKey(1), AGlyph(), 100);
    EXPECT_EQ(Type3GlyphCache::GetTotalBytes(), before + 1400);
    // Used since: the first font is now as recent as the newest use, the second the oldest.
    ASSERT_TRUE(older.Find(GlyphKey(1)));
    Type3GlyphCache::TrimAllTo(before + 1100);
    EXPECT_EQ(newer.GetBytes(), 0u);
    EXPECT_FALSE(newer.Find(GlyphKey(1)));
    EXPECT_EQ(older.GetBytes(), 1000u);
    Type3GlyphCache::TrimAllTo(before);
    EXPECT_EQ(older.GetBytes(), 0u);
    EXPECT_EQ(other.GetBytes(), 0u);
    older.Store(GlyphKey(2), AGlyph(), 64);
  }
  // A font that goes takes its glyphs out of the total.
  EXPECT_EQ(Type3GlyphCache::GetTotalBytes(), before);
}

TEST(Type3GlyphCacheTest, AFontPastItsOwnLimitStartsAfresh) {
  Type3GlyphCache font;
  font.Store(GlyphKey(1), AGlyph(), Type3GlyphCache::kFontBytes - 10);
  font.Store(GlyphKey(2), AGlyph(), 20);
  EXPECT_FALSE(font.Find(GlyphKey(1)));
  EXPECT_TRUE(font.Find(GlyphKey(2)));
  EXPECT_EQ(font.GetBytes(), 20u);
}

// A thread finds a glyph without the cache's lock from what it found before: whatever empties
// the cache, on this thread or another, must leave nothing found there, and a front must never
// answer for another font.
TEST(Type3GlyphCacheTest, GlyphsFoundBeforeAreNotFoundOnceTheirCacheLetThemGo) {
  struct Case {
    const char* what;
    std::function<void(Type3GlyphCache&)> empty;
  };
  const Case cases[] = {
      {"cleared", [](Type3GlyphCache& cache) { cache.Clear(); }},
      {"cleared on another thread", [](Type3GlyphCache& cache) { std::thread([&cache] { cache.Clear(); }).join(); }},
      {"trimmed", [](Type3GlyphCache&) { Type3GlyphCache::TrimAllTo(0); }},
      {"past its own limit",
       [](Type3GlyphCache& cache) { cache.Store(GlyphKey(9), AGlyph(), Type3GlyphCache::kFontBytes); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type3GlyphCache cache;
    // Small and large glyphs, which the front keeps apart.
    cache.Store(GlyphKey(1), AGlyph(1), 100);
    cache.Store(GlyphKey(2), AGlyph(2), Type3GlyphCache::kFrontBytes + 1);
    ASSERT_EQ(Found(cache, 1), 1);
    ASSERT_EQ(Found(cache, 2), 2);
    c.empty(cache);
    EXPECT_EQ(Found(cache, 1), std::nullopt);
    EXPECT_EQ(Found(cache, 2), std::nullopt);
    // Kept again, the new glyph is the one found.
    cache.Store(GlyphKey(1), AGlyph(11), 100);
    EXPECT_EQ(Found(cache, 1), 11);
  }
}

TEST(Type3GlyphCacheTest, EachFontFindsOnlyItsOwnGlyphsOnEveryThread) {
  Type3GlyphCache first, second;
  first.Store(GlyphKey(1), AGlyph(1), 100);
  second.Store(GlyphKey(1), AGlyph(2), 100);
  EXPECT_EQ(Found(first, 1), 1);
  EXPECT_EQ(Found(second, 1), 2);
  // Stored on this thread, found on another, whose front starts empty.
  std::optional<std::int32_t> there;
  std::thread([&] { there = Found(second, 1); }).join();
  EXPECT_EQ(there, 2);
  // A font made after one went (perhaps at its address) finds nothing of the one before.
  for (int round = 0; round < 3; ++round) {
    auto gone = std::make_unique<Type3GlyphCache>();
    gone->Store(GlyphKey(5), AGlyph(5), 100);
    ASSERT_EQ(Found(*gone, 5), 5);
    gone.reset();
    Type3GlyphCache next;
    EXPECT_EQ(Found(next, 5), std::nullopt);
  }
}

}  // namespace
}  // namespace type3_glyph_cache_test
}  // namespace Core
