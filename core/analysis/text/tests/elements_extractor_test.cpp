// Phrase grouping and the element wrappers: which phrases of a text object make one group (one
// baseline, close enough along it, turned alike, cut after a wide lone space), the keys groups
// are filed under, the ink rectangle, and which wrappers overlap which.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/analysis/text/elements_extractor.h"
#include "core/analysis/text/page_element_wrapper.h"
#include "core/analysis/text/phrase_measures.h"
#include "core/analysis/text/shrink_rect.h"
#include "core/analysis/text/tests/text_pages.h"
#include "core/analysis/text/text_element_extractor.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/vector_image.h"
#include "core/content/text/text_object.h"

namespace Core {
namespace elements_extractor_test {
namespace {

using AnalysisTest::Box;
using AnalysisTest::Texts;

// A text matrix of size-1 glyphs turned by `degrees` and placed at (x, y), as "Tm" operands.
std::string Tm(double degrees, double x, double y, double shear = 0) {
  const double r = degrees * 3.14159265358979323846 / 180.0;
  char text[160];
  std::snprintf(text, sizeof text, "%.6f %.6f %.6f %.6f %.4f %.4f Tm", std::cos(r), std::sin(r),
                shear * std::cos(r) - std::sin(r), shear * std::sin(r) + std::cos(r), x, y);
  return text;
}

class ElementsExtractorTest : public ::testing::Test {
 protected:
  PhraseGroupMap Extract(const std::string& content) {
    page_ = pages_.Parse(content);
    PhraseGroupMap map;
    TextElementExtractor(&map).Extract(*page_);
    return map;
  }
  std::string Groups(const std::string& content) { return Texts(Extract(content)); }

  AnalysisTest::TextPages pages_;
  std::unique_ptr<PageElementSequence> page_;
};

// At size 10 a glyph is 5 wide and a space 2.5; a TJ number n moves the next string by -n/100.
TEST_F(ElementsExtractorTest, PhrasesJoinOnOneBaselineWhenCloseEnough) {
  struct Case {
    const char* name;
    std::string content;
    std::string groups;
  };
  const Case cases[] = {
      {"phrases without characters", "BT /F1 10 Tf 10 100 Td () Tj [() ()] TJ ET", ""},
      {"adjacent phrases", "BT /F1 10 Tf 10 100 Td [(AB) (CD)] TJ ET", "[ABCD]"},
      {"1.5 spaces apart", "BT /F1 10 Tf 10 100 Td [(AB) -375 (CD)] TJ ET", "[ABCD]"},
      {"2.5 spaces apart", "BT /F1 10 Tf 10 100 Td [(AB) -625 (CD)] TJ ET", "[AB][CD]"},
      {"1.5 spaces before a phrase ending in a space", "BT /F1 10 Tf 10 100 Td [(AB) -375 (CD )] TJ ET", "[AB][CD ]"},
      {"half a space before a phrase ending in a space", "BT /F1 10 Tf 10 100 Td [(AB) -125 (CD )] TJ ET", "[ABCD ]"},
      {"starting a space back", "BT /F1 10 Tf 10 100 Td [(AB) 200 (CD)] TJ ET", "[ABCD]"},
      {"letter-spaced, then a run at its last glyph", "BT /F1 10 Tf 3 Tc 10 100 Td (AB) Tj 0 Tc 13 0 Td (CD) Tj ET",
       "[ABCD]"},
      {"ending left of the group's end", "BT /F1 10 Tf 1 0 0 1 10 100 Tm (ABCD) Tj 1 0 0 1 12 100 Tm (E) Tj ET",
       "[ABCD][E]"},
      {"off the baseline", "BT /F1 10 Tf 10 100 Td (AB) Tj 10 2 Td (CD) Tj ET", "[AB][CD]"},
      {"within a tenth of the height of the baseline", "BT /F1 10 Tf 10 100 Td (AB) Tj 10 0.9 Td (CD) Tj ET", "[ABCD]"},
      {"a wide lone space before a number", "BT /F1 10 Tf 10 100 Td (Word) Tj 30 Tw ( ) Tj 0 Tw (42) Tj ET",
       "[Word ][42]"},
      // Word spacing widens the spaces a run draws, not the gap left between runs.
      {"word spacing set, the next run 3 spaces on", "BT /F1 10 Tf 10 Tw 10 100 Td (AB) Tj 17.5 0 Td (CD) Tj ET",
       "[AB][CD]"},
      {"a wide space drawn, the next run at the pen", "BT /F1 10 Tf 10 Tw 10 100 Td (AB ) Tj (CD) Tj ET", "[AB CD]"},
      {"a lone space as wide as the one before", "BT /F1 10 Tf 10 100 Td [( ) ( ) (AB)] TJ ET", "[  ][AB]"},
      {"a narrow lone space", "BT /F1 10 Tf 10 100 Td (Word) Tj ( ) Tj (42) Tj ET", "[Word 42]"},
      {"separate text objects", "BT /F1 10 Tf 10 100 Td (AB) Tj ET BT /F1 10 Tf 20 100 Td (CD) Tj ET", "[AB][CD]"},
      {"turned by 90.04 and 89.96 degrees",
       "BT /F1 10 Tf " + Tm(90.04, 100, 100) + " (AB) Tj " +
           Tm(89.96, 100 + 10 * std::cos(90.04 * 3.14159265358979 / 180), 110) + " (CD) Tj ET",
       "@90[ABCD]"},
      {"turned by 90.06 degrees after 90.04",
       "BT /F1 10 Tf " + Tm(90.04, 100, 100) + " (AB) Tj " + Tm(90.06, 100, 110) + " (CD) Tj ET", "@90[AB]@90.1[CD]"},
      {"upside down", "BT /F1 10 Tf " + Tm(180, 100, 100) + " [(AB) -375 (CD)] TJ ET", "@180[ABCD]"},
      {"mirrored", "BT /F1 10 Tf 1 0 0 -1 10 100 Tm [(AB) (CD)] TJ ET", "@0m[ABCD]"},
      // Shear does not order the keys: both groups land in the one entry.
      {"differing in shear only", "BT /F1 10 Tf " + Tm(0, 10, 100) + " (AB) Tj " + Tm(0, 20, 100, 0.3) + " (CD) Tj ET",
       "[AB][CD]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Groups(c.content), c.groups);
  }
}

TEST_F(ElementsExtractorTest, KeysRoundToTenthsAndOrderWithoutShear) {
  const PhraseGroupMap map = Extract("BT /F1 10 Tf " + Tm(0, 10, 100) + " (AB) Tj " + Tm(0, 20, 100, 0.3) +
                                     " (CD) Tj ET BT /F1 10 Tf " + Tm(89.96, 10, 10) + " (EF) Tj ET");
  ASSERT_EQ(map.size(), 2u);
  // The entry keeps the key filed first, shear 0.
  EXPECT_EQ(map.begin()->first.shear, 0.0f);
  EXPECT_EQ(map.begin()->second.size(), 2u);
  EXPECT_EQ(std::next(map.begin())->first.angle, std::round(90.0f / 0.1f) * 0.1f);
  const PhraseGroupKey plain{false, 0, 0}, mirrored{true, -90, 0}, sheared{false, 0, 0.3f};
  EXPECT_TRUE(plain < mirrored);
  EXPECT_FALSE(plain < sheared || sheared < plain);
  EXPECT_FALSE(plain.Matches(sheared));
}

TEST_F(ElementsExtractorTest, TextRectIsTheNarrowedInkOfTheWords) {
  struct Case {
    const char* name;
    std::string content;
    std::string bounds;
    std::string textRect;
  };
  // Glyph boxes reach from the baseline (100) to 7.5 above it.
  const Case cases[] = {
      {"one word", "BT /F1 10 Tf 10 100 Td (AB) Tj ET", "10,97.5,20,107.5", "11,100.75,19,106.75"},
      {"the first word narrowed, the rest whole", "BT /F1 10 Tf 10 100 Td [(AB) (CD)] TJ ET", "10,97.5,30,107.5",
       "11,100.75,30,106.75"},
      {"a lone space before the word dropped", "BT /F1 10 Tf 10 100 Td [( ) (AB)] TJ ET", "10,97.5,22.5,107.5",
       "13.5,100.75,21.5,106.75"},
      {"lone spaces after it left out", "BT /F1 10 Tf 10 100 Td [(AB) ( )] TJ ET", "10,97.5,22.5,107.5",
       "11,100.75,19,106.75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PhraseGroupMap map = Extract(c.content);
    ASSERT_EQ(map.size(), 1u);
    ASSERT_EQ(map.begin()->second.size(), 1u);
    const auto& group = *map.begin()->second[0];
    EXPECT_EQ(Box(group.GetBounds()), c.bounds);
    EXPECT_EQ(Box(group.GetRect()), c.textRect);
  }
  Math::Rectangle ten(0, 5, 10, 0);
  ShrinkRectWidth(ten);
  EXPECT_EQ(Box(ten), "1,0,9,5");
}

// The outcome of a.Overlaps(b) for each kind on both sides.
TEST_F(ElementsExtractorTest, WrappersOverlapByKind) {
  // Text over the cells of a grid, a blank group beside it, and a filled box under the text.
  const PhraseGroupMap map = Extract("BT /F1 10 Tf 10 100 Td (AB) Tj ET BT /F1 10 Tf 60 100 Td (   ) Tj ET");
  ASSERT_EQ(map.begin()->second.size(), 2u);
  const auto& text = *map.begin()->second[0];
  const auto& blank = *map.begin()->second[1];
  ASSERT_TRUE(blank.IsBlank());

  GraphicsStateParams params;
  VectorImage box(params);
  box.AppendRectangle(5, 95, 80, 20);
  box.SetPaintKind(EPK_Fill);
  const PageElementWrapper element(1, box);

  // Grid lines through the text's cell and the blank's.
  VectorImageGeometry grid;
  grid.segments = {{{0, 104}, {90, 104}}, {{15, 90}, {15, 120}}, {{61, 90}, {61, 120}}};
  VectorImage strokedPath(params), filledPath(params);
  strokedPath.SetPaintKind(EPK_Stroke);
  filledPath.SetPaintKind(EPK_Fill);
  const VectorImageWrapper stroked(2, strokedPath, grid), filled(3, filledPath, grid);
  VectorImageGeometry boxed;
  boxed.strokeRects = {Math::Rectangle(5, 110, 40, 95)};
  const VectorImageWrapper strokedBox(4, strokedPath, boxed);

  struct Case {
    const char* name;
    const ElementWrapper& a;
    const ElementWrapper& b;
    bool overlaps;
  };
  const Case cases[] = {
      {"text, element", text, element, true},
      {"element, text", element, text, true},
      {"text, text", text, text, true},
      {"blank, element", blank, element, false},
      {"element, blank", element, blank, false},
      {"blank, filled grid", blank, filled, false},
      {"filled grid, blank", filled, blank, false},
      {"text, stroked grid", text, stroked, false},
      {"stroked grid, text", stroked, text, false},
      {"text, filled grid", text, filled, true},
      {"filled grid, text", filled, text, true},
      {"text, stroked box", text, strokedBox, true},
      {"element, stroked grid", element, stroked, true},
      {"stroked grid, element", stroked, element, true},
      {"filled grid, stroked grid", filled, stroked, false},
      {"stroked box, filled grid", strokedBox, filled, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
  }

  // A horizontal segment is given 0.05 of height downward, a vertical one 0.05 of width rightward.
  EXPECT_TRUE(filled.SegmentsOverlap(Math::Rectangle(20, 104, 50, 103.96f)));
  EXPECT_FALSE(filled.SegmentsOverlap(Math::Rectangle(20, 104.1f, 50, 104)));
  VectorImageGeometry weighed;
  weighed.points = {{0, 0}};
  weighed.segments = grid.segments;
  weighed.fillRects = {Math::Rectangle(0, 2, 2, 0)};
  weighed.strokeRects = boxed.strokeRects;
  EXPECT_EQ(VectorImageWrapper(5, filledPath, weighed).GetWeight(), 1 + 2 * 3 + 4 * 2);

  std::map<int, Math::Rectangle> rects;
  stroked.StoreRect(rects, {&filledPath});
  filled.StoreRect(rects, {&filledPath});
  element.StoreRect(rects, {});
  text.StoreRect(rects, {});
  EXPECT_EQ(rects.size(), 2u);
  EXPECT_TRUE(rects.count(1) && rects.count(2));
}

}  // namespace
}  // namespace elements_extractor_test
}  // namespace Core
