// The phrases a reader of a page's text meets: through marked content and the forms "Do" draws,
// placed by the form's matrix and the transformation at each "Do", and none from content that
// drawing leaves out (hidden optional content, a form reaching itself, nesting past the bound).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/content_visibility.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/tests/fixed_membership.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/phrase.h"
#include "core/content/text/tests/test_font.h"
#include "core/content/xobjects/phrase_walker.h"
#include "core/content/xobjects/tests/text_pages.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/repository.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace phrase_walker_test {
namespace {

using Membership = FixedMembership;

class PhraseWalkerTest : public ::testing::Test, protected XObjectTest::TextPages {
 protected:
  // Each phrase met as "text@x,y", where its text starts on the page.
  static std::vector<std::string> Walk(const PageElementSequence& page) {
    std::vector<std::string> met;
    PhraseWalker::Walk(page, [&](const CPhrase& phrase, const Math::Matrix& toPage) {
      Math::Point origin(0, 0);
      (phrase.GetParams().matrix * toPage).TransformPoint(origin);
      const std::wstring text = phrase.GetText();
      met.push_back(std::string(text.begin(), text.end()) + "@" + std::to_string(std::lround(origin.x)) + "," +
                    std::to_string(std::lround(origin.y)));
    });
    return met;
  }
};

TEST_F(PhraseWalkerTest, FormsArePlacedByTheirMatrixAndEachDo) {
  // B doubles its space; A moves down by 100 and draws B; the page draws A twice.
  auto b = Form(Parse("BT /F1 10 Tf 1 1 Td (b) Tj ET"), Math::Matrix(2, 0, 0, 2, 0, 0));
  auto aContent = Parse("BT /F1 10 Tf 5 6 Td (a) Tj ET");
  Draw(*aContent, b, Math::Matrix(1, 0, 0, 1, 0, 3));
  auto a = Form(std::move(aContent), Math::Matrix(1, 0, 0, 1, 0, -100));
  auto page = Parse("BT /F1 10 Tf 7 8 Td (p) Tj ET");
  Draw(*page, a, Math::Matrix(1, 0, 0, 1, 10, 20));
  Draw(*page, a, Math::Matrix(3, 0, 0, 3, 0, 0));
  EXPECT_EQ(Walk(*page), (std::vector<std::string>{"p@7,8", "a@15,-74", "b@12,-75", "a@15,-282", "b@6,-285"}));
}

TEST_F(PhraseWalkerTest, HiddenContentAndLoopsShowNothing) {
  auto page = Parse("/OC /X BDC BT /F1 10 Tf (m) Tj ET EMC BMC BT /F1 10 Tf (g) Tj ET EMC");
  auto hidden = std::make_unique<BDCElement>(std::make_shared<Membership>(false));
  hidden->Append(Parse("BT /F1 10 Tf (h) Tj ET"));
  page->Append(std::move(hidden));
  auto shown = std::make_unique<BDCElement>(std::make_shared<Membership>(true));
  shown->Append(Parse("BT /F1 10 Tf (s) Tj ET"));
  page->Append(std::move(shown));

  auto off = Form(Parse("BT /F1 10 Tf (o) Tj ET"));
  off->SetOCMembership(std::make_shared<Membership>(false));
  Draw(*page, off);
  // A form whose content draws itself shows its text once.
  auto loop = Form(Parse("BT /F1 10 Tf (l) Tj ET"));
  Draw(*loop->GetContent(), loop);
  Draw(*page, loop);
  // A chain of forms deeper than drawing goes: only the outer ones show their text.
  auto chain = Form(Parse("BT /F1 10 Tf (d) Tj ET"));
  for (int i = 1; i < XObjectForm::kMaxNesting + 5; ++i) {
    auto outer = Form(Parse("BT /F1 10 Tf (d) Tj ET"));
    Draw(*outer->GetContent(), chain);
    chain = outer;
  }
  Draw(*page, chain);
  const auto met = Walk(*page);
  std::vector<std::string> expected = {"m@0,0", "g@0,0", "s@0,0", "l@0,0"};
  expected.insert(expected.end(), XObjectForm::kMaxNesting, "d@0,0");
  EXPECT_EQ(met, expected);
  loop->SetContent(nullptr);  // the form holds itself
}

}  // namespace
}  // namespace phrase_walker_test
}  // namespace Core
