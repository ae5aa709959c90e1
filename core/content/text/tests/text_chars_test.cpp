// The packed characters of a phrase: codes of any length read back whole, each field of each
// character where it was put (the Unicode values two to a word, the flags 32 to a word), and a
// copy or a cleared store keeps nothing of the other.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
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
  float widest = 0;
  std::size_t i = 0;
  for (const TextChars::Char c : chars) {
    SCOPED_TRACE(i);
    const Entry& e = entries[i++];
    EXPECT_EQ(c.code, e.code);
    EXPECT_EQ(c.width, e.width);
    EXPECT_EQ(c.glyph, e.glyph);
    EXPECT_EQ(c.unicode, e.unicode);
    EXPECT_EQ(c.selected, e.selected);
    // The readers of one field give what the whole character has.
    EXPECT_EQ(chars.UnicodeAt(i - 1), c.unicode);
    EXPECT_EQ(chars.CodeAt(i - 1), c.code);
    EXPECT_EQ(chars.WidthAt(i - 1), c.width);
    EXPECT_EQ(chars.GlyphAt(i - 1), c.glyph);
    widest = std::max(widest, e.width);
    joined += e.code;
  }
  EXPECT_EQ(chars.Codes(), joined);
  EXPECT_EQ(chars.MaxWidth(), widest);
  EXPECT_THROW(chars.UnicodeAt(chars.size()), std::out_of_range);
  EXPECT_THROW(chars.CodeAt(chars.size()), std::out_of_range);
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

// Cuts the characters at several sets of cuts; each run holds its own, and grows on as any store.
void CheckRuns(const std::vector<Entry>& entries) {
  const auto slice = [&](std::size_t from, std::size_t to) {
    return std::vector<Entry>(entries.begin() + static_cast<std::ptrdiff_t>(from),
                              entries.begin() + static_cast<std::ptrdiff_t>(to));
  };
  // The last run longest (it keeps the store, its front moved out), or not; flags and values of
  // the last run start at an odd index and within a word.
  for (const std::vector<std::size_t>& cuts :
       {std::vector<std::size_t>{1}, {5, 37}, {33, 34}, {20, 50}, {69}, {0}, {70}}) {
    SCOPED_TRACE(cuts.back());
    TextChars chars;
    for (const Entry& e : entries) chars.Append(e.code, e.width, e.glyph, e.unicode, e.selected);
    std::vector<TextChars> runs = chars.MoveRuns(cuts);
    ExpectChars(chars, slice(0, cuts.front()));
    for (std::size_t k = 0; k < cuts.size(); ++k)
      ExpectChars(runs[k], slice(cuts[k], k + 1 < cuts.size() ? cuts[k + 1] : entries.size()));
    // A run goes on growing as any store does.
    TextChars& last = runs.back();
    std::vector<Entry> grown = slice(cuts.back(), entries.size());
    for (const Entry& e : {Entry{"x", 9, 9, 0x78, false}, Entry{"yz", 8, 8, 0x79, true}}) {
      last.Append(e.code, e.width, e.glyph, e.unicode, e.selected);
      grown.push_back(e);
    }
    ExpectChars(last, grown);
  }
}

TEST(TextCharsTest, RunsCutOffReadBackAsPutWhicheverRunIsLongest) {
  // Codes of one length (each field copied at once) and of two.
  for (const int longer : {0, 1}) {
    SCOPED_TRACE(longer ? "codes of two lengths" : "codes of one length");
    std::vector<Entry> entries;
    for (int i = 0; i < 70; ++i) {
      entries.push_back({std::string(1 + longer * (i % 3 / 2), static_cast<char>('!' + i)), 0.5f * i, i - 3,
                         static_cast<std::uint16_t>(0xFFF0 + i % 16), i % 3 == 0});
    }
    CheckRuns(entries);
  }
}

// The characters' whole texts, in order; each as TextAt reads it too.
std::vector<std::u32string> Texts(const TextChars& chars) {
  std::vector<std::u32string> texts;
  for (const TextChars::Char c : chars) {
    texts.push_back(c.Text());
    EXPECT_EQ(chars.TextAt(texts.size() - 1), texts.back());
    EXPECT_EQ(chars.UnicodeAt(texts.size() - 1), c.unicode);
    if (!c.more.empty()) {
      EXPECT_TRUE(chars.AnyFurtherCodePoints());
    }
  }
  EXPECT_THROW(chars.TextAt(chars.size()), std::out_of_range);
  return texts;
}

TEST(TextCharsTest, ACharactersFurtherLettersStayWithItThroughEveryEdit) {
  // A ligature of two letters and one of three (one beyond 16 bits), a letter and a character
  // without text between them, and a character beyond 16 bits.
  const auto make = [] {
    TextChars chars;
    chars.Append("a", 1, 1, U'a');
    chars.Append("b", 1, 2, U'f', false, U"i");
    chars.Append("c", 1, 3, 0);
    chars.Append("d", 1, 4, U'f', true, U"f\U0001D400");
    chars.Append("g", 1, 5, U'\U0001F600');
    return chars;
  };
  const std::vector<std::u32string> whole = {U"a", U"fi", U"", U"ff\U0001D400", U"\U0001F600"};
  TextChar inserted;
  inserted.code = "e";
  inserted.unicode = U's';
  inserted.more = U"t";
  struct Row {
    const char* edit;
    std::function<std::vector<std::u32string>(TextChars&)> apply;
    std::vector<std::u32string> expected;
  };
  const std::vector<Row> rows = {
      {"as appended", [](TextChars& c) { return Texts(c); }, whole},
      {"copied", [](TextChars& c) { return Texts(TextChars(c)); }, whole},
      {"moved", [](TextChars& c) { return Texts(TextChars(std::move(c))); }, whole},
      {"a record inserted before the first",
       [&](TextChars& c) {
         c.Insert(0, inserted);
         return Texts(c);
       },
       {U"st", U"a", U"fi", U"", U"ff\U0001D400", U"\U0001F600"}},
      {"the first erased",
       [](TextChars& c) {
         c.Erase(0);
         return Texts(c);
       },
       {U"fi", U"", U"ff\U0001D400", U"\U0001F600"}},
      {"a ligature erased and given back whole",
       [](TextChars& c) {
         const TextChar taken = c.Erase(1);
         std::vector<std::u32string> texts = Texts(c);
         texts.push_back(taken.unicode + taken.more);
         return texts;
       },
       {U"a", U"", U"ff\U0001D400", U"\U0001F600", U"fi"}},
      {"the tail moved from the second on",
       [](TextChars& c) {
         TextChars tail;
         c.MoveTail(1, tail);
         std::vector<std::u32string> texts = Texts(c);
         for (auto& t : Texts(tail)) texts.push_back(U"|" + t);
         return texts;
       },
       {U"a", U"|fi", U"|", U"|ff\U0001D400", U"|\U0001F600"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.edit);
    TextChars chars = make();
    EXPECT_EQ(row.apply(chars), row.expected);
  }
  // Cut at 1 and 3: each run holds its own characters' letters.
  TextChars chars = make();
  const std::vector<TextChars> runs = chars.MoveRuns({1, 3});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(Texts(chars), (std::vector<std::u32string>{U"a"}));
  EXPECT_EQ(Texts(runs[0]), (std::vector<std::u32string>{U"fi", U""}));
  EXPECT_EQ(Texts(runs[1]), (std::vector<std::u32string>{U"ff\U0001D400", U"\U0001F600"}));
  EXPECT_TRUE(runs[1][0].selected);
  // Cut at 1, the last run longest: it keeps its letters beyond 16 bits and its further letters.
  TextChars front = make();
  const std::vector<TextChars> rest = front.MoveRuns({1});
  EXPECT_EQ(Texts(front), (std::vector<std::u32string>{U"a"}));
  EXPECT_EQ(Texts(rest[0]), (std::vector<std::u32string>{U"fi", U"", U"ff\U0001D400", U"\U0001F600"}));
  EXPECT_TRUE(rest[0][2].selected);
}

}  // namespace
}  // namespace text_chars_test
}  // namespace Core
