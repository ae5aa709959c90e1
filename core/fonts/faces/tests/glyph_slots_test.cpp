#include "core/fonts/faces/glyph_slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace glyph_slots_test {
namespace {

TEST(GlyphSlotsTest, FindsWhatWasPublishedAndMissesTheRest) {
  Core::GlyphSlots<int> slots;
  const std::vector<int> values = {10, 11, 12, 13, 14};
  // Both ends of a block, the first slot of the next and the last glyph number with a slot.
  const std::vector<std::uint32_t> glyphs = {0, 255, 256, 40000, 65535};
  for (std::size_t i = 0; i < glyphs.size(); ++i) slots.Publish(glyphs[i], &values[i]);
  for (std::size_t i = 0; i < glyphs.size(); ++i) EXPECT_EQ(slots.Find(glyphs[i]), &values[i]) << glyphs[i];
  for (std::uint32_t glyph : {1u, 254u, 257u, 512u, 39999u, 65534u}) EXPECT_EQ(slots.Find(glyph), nullptr) << glyph;
  // Past the table: never kept, so the owner's locked path answers every time.
  slots.Publish(65536, &values[0]);
  EXPECT_EQ(slots.Find(65536), nullptr);
  EXPECT_EQ(slots.Find(0xFFFFFFFFu), nullptr);
}

TEST(GlyphSlotsTest, ReadersSeeAPublishedValueWhole) {
  // Under ThreadSanitizer this shows the publish/find pairing; elsewhere it checks no torn value.
  struct Value {
    std::uint32_t glyph;
  };
  constexpr std::uint32_t kGlyphs = 2048;
  std::vector<Value> values(kGlyphs);
  Core::GlyphSlots<Value> slots;
  std::thread writer([&] {
    for (std::uint32_t glyph = 0; glyph < kGlyphs; ++glyph) {
      values[glyph].glyph = glyph;
      slots.Publish(glyph, &values[glyph]);
    }
  });
  int wrong = 0;
  for (int pass = 0; pass < 4; ++pass) {
    for (std::uint32_t glyph = 0; glyph < kGlyphs; ++glyph) {
      if (const Value* found = slots.Find(glyph); found && found->glyph != glyph) ++wrong;
    }
  }
  writer.join();
  EXPECT_EQ(wrong, 0);
  for (std::uint32_t glyph = 0; glyph < kGlyphs; ++glyph) ASSERT_EQ(slots.Find(glyph), &values[glyph]);
}

}  // namespace
}  // namespace glyph_slots_test
