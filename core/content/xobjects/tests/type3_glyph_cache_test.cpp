#include "core/content/xobjects/type3_glyph_cache.h"

#include <gtest/gtest.h>

#include <memory>

namespace Core {
namespace type3_glyph_cache_test {
namespace {

std::shared_ptr<const Type3GlyphCache::Glyph> AGlyph() { return std::make_shared<Type3GlyphCache::Glyph>(); }

Type3GlyphCache::Key GlyphKey(int glyph) {
  Type3GlyphCache::Key key;
  key.glyph = glyph;
  key.a = key.d = 12.0f;
  return key;
}

TEST(Type3GlyphCacheTest, FontsCountInOneTotalAndTheOnesUsedLongestAgoGoFirst) {
  Type3GlyphCache::TrimAllTo(0);
  const std::size_t before = Type3GlyphCache::GetTotalBytes();
  {
    Type3GlyphCache older, newer;
    older.Store(GlyphKey(1), AGlyph(), 1000);
    newer.Store(GlyphKey(1), AGlyph(), 300);
    // A second glyph under a key already kept counts nothing.
    newer.Store(GlyphKey(1), AGlyph(), 300);
    EXPECT_EQ(Type3GlyphCache::GetTotalBytes(), before + 1300);
    // Used since: the first font is now the more recent one.
    ASSERT_TRUE(older.Find(GlyphKey(1)));
    Type3GlyphCache::TrimAllTo(before + 1100);
    EXPECT_EQ(newer.GetBytes(), 0u);
    EXPECT_FALSE(newer.Find(GlyphKey(1)));
    EXPECT_EQ(older.GetBytes(), 1000u);
    Type3GlyphCache::TrimAllTo(before);
    EXPECT_EQ(older.GetBytes(), 0u);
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

}  // namespace
}  // namespace type3_glyph_cache_test
}  // namespace Core
