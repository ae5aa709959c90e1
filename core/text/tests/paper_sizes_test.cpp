/*
 * Pins the paper table and the margin presets to literal values, so an edit to a row, a conversion
 * or a lookup rule shows up as a failing case. The paper tests read one table in several ways:
 * directly by position, by identifier and unit, by name, and as display text. Requests that match
 * nothing are covered too, and yield zero sizes, an identifier of -1, empty text or a default
 * preset. No test changes state, so their order does not matter.
 */
#include "core/text/paper_sizes.h"

#include <gtest/gtest.h>

#include "core/text/margin_presets.h"

namespace Core {
namespace paper_sizes_test {
namespace {

using namespace PaperUnit;

TEST(PaperSizesTest, EveryIdentifierIsItsPlaceInTheTable) {
  const auto papers = PaperSizes();
  // The table holds identifiers 0 to 118, which is why the later cases use 119 as the first one
  // out of range.
  ASSERT_EQ(papers.size(), 119u);
  for (std::size_t i = 0; i < papers.size(); ++i) EXPECT_EQ(papers[i].id, static_cast<int>(i));
}

TEST(PaperSizesTest, SizesInEachUnit) {
  struct Case {
    int id;
    int unit;
    PaperDimensions expected;
  };
  const Case cases[] = {
      {0, Points, {612, 792}},
      {9, Points, {595, 842}},
      {9, Inches, {8.27f, 11.69f}},
      {0, Inches, {8.5f, 11}},
      {9, Millimetres, {210, 297}},
      {21, Millimetres, {114.3f, 263.525f}},
      // The one rotated entry that keeps its portrait size.
      {107, Millimetres, {97, 151}},
      {118, Points, {1298, 918}},
      {119, Points, {0, 0}},
      {119, Inches, {0, 0}},
      {119, Millimetres, {0, 0}},
      {-1, Points, {0, 0}},
      {-1, Millimetres, {0, 0}},
      {9, 3, {0, 0}},
      {0, -1, {0, 0}},
  };
  // Sizes are compared exactly, without a tolerance, so the table must yield these very float
  // values.
  for (const Case& c : cases) {
    EXPECT_EQ(GetPaperSize(c.id, c.unit), c.expected) << "id " << c.id << " unit " << c.unit;
  }
}

TEST(PaperSizesTest, LookupByNameIsExact) {
  struct Case {
    std::wstring_view name;
    int id;
  };
  const Case cases[] = {
      {L"Envelope #11 ", 21},
      {L"Envelope #11", -1},
      {L"Envelope B4 ", 33},
      {L"Envelope B4", -1},
      {L"A4", 9},
      {L"a4", -1},
      {L"Not use", 48},
      {L"10\" x 14\"", 16},
      {L"", -1},
  };
  // The length is printed because a trailing space is invisible in a failure message: the name
  // with the space is 13 long, without it 12.
  for (const Case& c : cases) EXPECT_EQ(FindPaperSizeByName(c.name).id, c.id) << std::wstring(c.name).size();
  const PaperSize absent = FindPaperSizeByName(L"Envelope #11");
  EXPECT_EQ(absent.width, 0);
  EXPECT_EQ(absent.height, 0);
  EXPECT_TRUE(absent.name.empty());
  // Entries 48 and 49 share this name, and the lookup by name above returns the first of them.
  EXPECT_EQ(FindPaperSize(49).name, L"Not use");
  EXPECT_EQ(FindPaperSize(119).id, -1);
}

TEST(PaperSizesTest, DisplayTexts) {
  // 210 mm is 595.2756 pt and 297 mm is 841.8898 pt, so the text has two decimals cut, not
  // rounded, and differs from the whole points GetPaperSize gives.
  EXPECT_EQ(FormatPaperSize(9, Points), L"595.27 x 841.88 pt");
  EXPECT_EQ(FormatPaperSize(0, Inches), L"8.5\" x 11\"");
  EXPECT_EQ(FormatPaperSize(9, Millimetres), L"210 x 297 mm");
  EXPECT_EQ(FormatPaperSize(7, Millimetres), L"184.15 x 266.7 mm");
  EXPECT_EQ(FormatPaperSize(119, Points), L"");
  EXPECT_EQ(FormatPaperSize(9, 3), L"");
}

TEST(MarginPresetsTest, PresetsByCommandKey) {
  EXPECT_EQ(GetMarginPreset(2607), (MarginPreset{0, 2607, 1.18f, 0.79f, 0.59f, 0.79f}));
  EXPECT_EQ(GetMarginPreset(2610), (MarginPreset{3, 2610, 2.0f, 1.0f, 2.0f, 1.0f}));
  // One past the last preset's key gives a default preset.
  EXPECT_EQ(GetMarginPreset(2611), MarginPreset{});
  EXPECT_EQ(MarginPresets().size(), 4u);
}

}  // namespace
}  // namespace paper_sizes_test
}  // namespace Core
