// The three text extractors over one page: what each walks into (marked content, page numbers
// stamped by the page-numbering tool, forms) and where the groups made inside forms lie.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/analysis/text/except_numbering_text_extractor.h"
#include "core/analysis/text/form_phrases_store_wrapper.h"
#include "core/analysis/text/form_text_elements_extractor.h"
#include "core/analysis/text/tests/text_pages.h"
#include "core/analysis/text/text_element_extractor.h"

namespace Core {
namespace text_element_extractor_test {
namespace {

using AnalysisTest::Box;
using AnalysisTest::Texts;

// Picks which of the three extractors Groups runs, so one page can go through each and the results
// be compared.
enum Kind { kText, kExceptNumbering, kForms };

// Each call fills a new map through a newly made extractor, so nothing carries over from one run
// to the next over the same page.
PhraseGroupMap Groups(Kind kind, const PageElementSequence& page) {
  PhraseGroupMap map;
  switch (kind) {
    case kText: TextElementExtractor(&map).Extract(page); break;
    case kExceptNumbering: ExceptNumberingTextExtractor(&map).Extract(page); break;
    case kForms: FormTextElementsExtractor(&map).Extract(page); break;
  }
  return map;
}

// Every group's bounds, in map order.
std::string Boxes(const PhraseGroupMap& map) {
  std::string out;
  for (const auto& [key, groups] : map) {
    for (const auto& group : groups) {
      out += "[" + AnalysisTest::Narrow(group->GetText()) + " " + Box(group->GetBounds()) + " " +
             Box(group->GetRect()) + "]";
    }
  }
  return out;
}

class TextElementExtractorTest : public ::testing::Test {
 protected:
  AnalysisTest::TextPages pages_;
};

TEST_F(TextElementExtractorTest, MarkedContentIsWalkedAndStampedPageNumbersLeftOutForEditing) {
  // In a PDF name #20 stands for a space, so the subtype is the single name "Page numbering".
  const std::string number = "/Artifact << /Type /Pagination /Subtype /Page#20numbering >> BDC";
  struct Case {
    const char* name;
    std::string content;
    std::string text;  // TextElementExtractor and FormTextElementsExtractor
    std::string exceptNumbering;  // ExceptNumberingTextExtractor
  };
  // The last four cases each change one property of the stamped number: the subtype's value, its
  // presence, the type as a string instead of a name, or the case of the tag. Each change alone
  // keeps the 7 in all three results, so leaving text out takes an exact match of all of them. The
  // case inside a group shows that the match also works below the top level.
  const Case cases[] = {
      {"paths only", "10 10 m 100 100 l S 5 5 20 20 re f", "", ""},
      {"nested marked content", "/A BMC /B << /MCID 1 >> BDC /C BMC BT /F1 10 Tf 10 100 Td (AB) Tj ET EMC EMC EMC",
       "[AB]", "[AB]"},
      {"a page number at the top level",
       "BT /F1 10 Tf 10 100 Td (AB) Tj ET " + number + " BT /F1 10 Tf 10 20 Td (7) Tj ET EMC", "[AB][7]", "[AB]"},
      {"a page number inside a group", "/G BMC " + number + " BT /F1 10 Tf 10 20 Td (7) Tj ET EMC EMC", "[7]", ""},
      {"another subtype", "/Artifact << /Type /Pagination /Subtype /Header >> BDC BT /F1 10 Tf 10 20 Td (7) Tj ET EMC",
       "[7]", "[7]"},
      {"no subtype", "/Artifact << /Type /Pagination >> BDC BT /F1 10 Tf 10 20 Td (7) Tj ET EMC", "[7]", "[7]"},
      {"type as a string",
       "/Artifact << /Type (Pagination) /Subtype /Page#20numbering >> BDC BT /F1 10 Tf 10 20 Td (7) Tj ET EMC", "[7]",
       "[7]"},
      {"tag in lower case",
       "/artifact << /Type /Pagination /Subtype /Page#20numbering >> BDC BT /F1 10 Tf 10 20 Td (7) Tj ET EMC", "[7]",
       "[7]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto page = pages_.Parse(c.content);
    EXPECT_EQ(Texts(Groups(kText, *page)), c.text);
    EXPECT_EQ(Texts(Groups(kForms, *page)), c.text);
    EXPECT_EQ(Texts(Groups(kExceptNumbering, *page)), c.exceptNumbering);
  }
}

TEST_F(TextElementExtractorTest, FormTextIsPlacedOnThePageOnlyByTheFormExtractor) {
  // The content is shared with the form, so the test can still measure it directly after the form
  // has been made.
  std::shared_ptr<PageElementSequence> formText = pages_.Parse("BT /F1 10 Tf 10 100 Td (AB) Tj ET");
  // The form's matrix scales by 2; the "Do" then moves it by (5, 0).
  auto form = AnalysisTest::TextPages::Form(formText, Math::Matrix(2, 0, 0, 2, 0, 0));
  auto page = pages_.Parse("BT /F1 10 Tf 10 300 Td (CD) Tj ET");
  AnalysisTest::TextPages::Draw(*page, form, Math::Matrix(1, 0, 0, 1, 5, 0));
  // This text follows the form so that a form matrix left in force after the form would shift or
  // scale its box.
  page->Append(pages_.Parse("BT /F1 10 Tf 10 50 Td (EF) Tj ET"));
  // The same text drawn directly, for comparison.
  EXPECT_EQ(Boxes(Groups(kForms, *formText)), "[AB 10,97.5,20,107.5 11,100.75,19,106.75]");

  EXPECT_EQ(Boxes(Groups(kText, *page)),
            "[CD 10,297.5,20,307.5 11,300.75,19,306.75][EF 10,47.5,20,57.5 11,50.75,19,56.75]");
  const PhraseGroupMap map = Groups(kForms, *page);
  // AB's box is the directly drawn one doubled and then moved by 5: left 10 × 2 + 5 = 25, bottom
  // 97.5 × 2 = 195, right 20 × 2 + 5 = 45. The form's group keeps its drawing position between CD
  // and EF.
  EXPECT_EQ(Boxes(map),
            "[CD 10,297.5,20,307.5 11,300.75,19,306.75][AB 25,195,45,215 27,201.5,43,213.5]"
            "[EF 10,47.5,20,57.5 11,50.75,19,56.75]");
  const auto& groups = map.begin()->second;
  // All three groups share the map's first entry: being scaled by a form does not give AB another
  // key.
  ASSERT_EQ(groups.size(), 3u);
  // The translation of 5 shows the order of the product, form matrix first and "Do" second. The
  // reverse order would double the move to 10.
  EXPECT_TRUE(dynamic_cast<const FormPhrasesStoreWrapper*>(groups[1].get())->GetFormMatrix() ==
              Math::Matrix(2, 0, 0, 2, 5, 0));
  // Text drawn outside a form comes in the same wrapper type, with the identity as its matrix.
  EXPECT_TRUE(dynamic_cast<const FormPhrasesStoreWrapper*>(groups[2].get())->GetFormMatrix().IsIdentity());
}

TEST_F(TextElementExtractorTest, NestedFormsMultiplyAndUnwind) {
  auto inner =
      AnalysisTest::TextPages::Form(pages_.Parse("BT /F1 10 Tf 0 0 Td (AB) Tj ET"), Math::Matrix(1, 0, 0, 1, 100, 0));
  std::shared_ptr<PageElementSequence> outerContent = pages_.Parse("");
  AnalysisTest::TextPages::Draw(*outerContent, inner, Math::Matrix(3, 0, 0, 3, 0, 0));
  // CD comes after the inner form, so its box shows whether leaving that form restores the outer
  // form's matrix; EF below does the same for the page's.
  outerContent->Append(pages_.Parse("BT /F1 10 Tf 0 0 Td (CD) Tj ET"));
  auto outer = AnalysisTest::TextPages::Form(outerContent, Math::Matrix(1, 0, 0, 1, 0, 50));
  auto page = pages_.Parse("");
  AnalysisTest::TextPages::Draw(*page, outer, Math::Matrix(2, 0, 0, 2, 0, 0));
  page->Append(pages_.Parse("BT /F1 10 Tf 0 0 Td (EF) Tj ET"));
  // AB: ×1 +100, then ×3, then +50, then ×2: x (0+100)×3×2 = 600, size 60; y 50×2 = 100.
  EXPECT_EQ(Boxes(Groups(kForms, *page)),
            "[AB 600,85,660,145 606,104.5,654,140.5][CD 0,95,20,115 2,101.5,18,113.5]"
            "[EF 0,-2.5,10,7.5 1,0.75,9,6.75]");
}

// A form that draws itself, and one whose matrix has no inverse, end the walk of that form; the
// text after them is measured with the page matrix, with finite numbers.
TEST_F(TextElementExtractorTest, SelfDrawingAndSingularFormsLeaveLaterGroupsSound) {
  std::shared_ptr<PageElementSequence> loopContent = pages_.Parse("BT /F1 10 Tf 0 0 Td (L) Tj ET");
  auto loop = AnalysisTest::TextPages::Form(loopContent);
  // The form is drawn into its own content after it was made from it, which closes the loop. The
  // move by 10 gives a second pass a different box from the first.
  AnalysisTest::TextPages::Draw(*loopContent, loop, Math::Matrix(1, 0, 0, 1, 0, 10));
  auto singular =
      AnalysisTest::TextPages::Form(pages_.Parse("BT /F1 10 Tf 0 0 Td (S) Tj ET"), Math::Matrix(0, 0, 0, 0, 0, 0));
  auto page = pages_.Parse("");
  AnalysisTest::TextPages::Draw(*page, loop);
  AnalysisTest::TextPages::Draw(*page, singular);
  page->Append(pages_.Parse("BT /F1 10 Tf 10 100 Td (AB) Tj ET"));
  const PhraseGroupMap map = Groups(kForms, *page);
  for (const auto& [key, groups] : map) {
    // An all-zero matrix flattens every direction to nothing, so an angle or shear worked out from
    // it could turn out not a number.
    EXPECT_TRUE(std::isfinite(key.angle) && std::isfinite(key.shear));
    for (const auto& group : groups) {
      for (float v :
           {group->GetBounds().left, group->GetBounds().top, group->GetRect().right, group->GetRect().bottom}) {
        EXPECT_TRUE(std::isfinite(v)) << AnalysisTest::Narrow(group->GetText());
      }
    }
  }
  // The loop's text once (it is not walked again inside itself); the singular form's text has no
  // extent; AB where the page puts it.
  const std::string boxes = Boxes(map);
  // The trailing space ends the match after the bounds. A second pass would put L's bottom at -2.5
  // + 10 = 7.5, which is what the next search rules out.
  EXPECT_NE(boxes.find("[L 0,-2.5,5,7.5 "), std::string::npos) << boxes;
  EXPECT_EQ(boxes.find("[L 0,7.5"), std::string::npos) << boxes;
  EXPECT_NE(boxes.find("[AB 10,97.5,20,107.5 11,100.75,19,106.75]"), std::string::npos) << boxes;
}

}  // namespace
}  // namespace text_element_extractor_test
}  // namespace Core
