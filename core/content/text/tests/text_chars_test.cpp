// The packed characters of a phrase: codes of any length read back whole, each field of each
// character where it was put (the Unicode values two to a word, the flags 32 to a word), and a
// copy or a cleared store keeps nothing of the other.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/content/text/text_char.h"
#include "core/content/text/text_chars.h"

namespace Core {
namespace text_chars_test {
namespace {

struct Entry {
  std::string code;
  float width;
  std::int32_t glyph;
  std::uint16_t unicode;
  bool selected;
};

void ExpectChars(const TextChars& chars, const std::vector<Entry>& entries) {
  ASSERT_EQ(chars.size(), entries.size());
  std::string joined;
  std::size_t i = 0;
  for (const TextChars::Char c : chars) {
    SCOPED_TRACE(i);
    const Entry& e = entries[i++];
    EXPECT_EQ(c.code, e.code);
    EXPECT_EQ(c.width, e.width);
    EXPECT_EQ(c.glyph, e.glyph);
    EXPECT_EQ(c.unicode, e.unicode);
    EXPECT_EQ(c.selected, e.selected);
    joined += e.code;
  }
  EXPECT_EQ(chars.Codes(), joined);
}

TEST(TextCharsTest, EveryFieldReadsBackAsPut) {
  const std::vector<std::vector<Entry>> tables = {
      // One-byte codes, more than 32 of them, so that flags and values spill into further words.
      [] {
        std::vector<Entry> entries;
        for (int i = 0; i < 70; ++i) {
          entries.push_back({std::string(1, static_cast<char>('!' + i)), 0.5f * i, i - 3,
                             static_cast<std::uint16_t>(0xFFF0 + i % 16), i % 3 == 0});
        }
        return entries;
      }(),
      // Lengths that change midway: the ends are kept from then on.
      {{"ab", 1, 1, 0x41, false},
       {"cd", 2, 2, 0x42, true},
       {"e", 3, 3, 0x43, false},
       {"", 4, -1, 0, true},
       {std::string("\0\0\x01", 3), 5, 65536, 0xFFFF, false}},
  };
  for (const auto& entries : tables) {
    TextChars chars;
    for (const Entry& e : entries) chars.Append(e.code, e.width, e.glyph, e.unicode, e.selected);
    ExpectChars(chars, entries);

    const TextChars copy(chars);
    ExpectChars(copy, entries);
    chars.SetSelected(1, !entries[1].selected);
    std::vector<Entry> changed = entries;
    changed[1].selected = !changed[1].selected;
    ExpectChars(chars, changed);
    ExpectChars(copy, entries);

    TextChars moved(std::move(chars));
    ExpectChars(moved, changed);
    EXPECT_TRUE(chars.empty());  // a store moved from is left empty
    chars = std::move(moved);
    chars.clear();
    EXPECT_TRUE(chars.empty());
    chars.push_back(TextChar());
    ExpectChars(chars, {{"", 0, 0, 0, false}});
    EXPECT_THROW(chars[1], std::out_of_range);
  }
}

}  // namespace
}  // namespace text_chars_test
}  // namespace Core
