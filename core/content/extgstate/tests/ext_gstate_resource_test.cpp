// ExtGState dictionaries: which entries are taken, with which presence, and what applying them
// does to the graphics state of later elements.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/document/document/repository.h"
#include "core/fonts/base/text_state.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace ext_gstate_resource_test {
namespace {

// Items come as pointers so that numbers, names and nested arrays can share one list.
std::unique_ptr<PDFObjectArray> Array(std::initializer_list<const PDFObject*> items) {
  auto array = std::make_unique<PDFObjectArray>();
  for (const PDFObject* item : items) array->Add(*item);
  return array;
}

// Runs a table of dictionaries through the same steps: fill a dictionary, load a state from it,
// prepare the parameters, apply the state and check. Where a case prepares a value, it differs
// from the one a wrong result would leave, so an entry that was ignored can be told from one that
// was applied.
TEST(ExtGStateResourceTest, EntriesReadAndApplied) {
  struct Case {
    const char* name;
    std::function<void(PDFObjectDictionary&)> fill;
    std::function<void(GraphicsStateParams&)> before;
    std::function<void(const CGraphics_State&, const GraphicsStateParams&)> check;
  };
  const PDFObjectInt three(3), two(2), one(1);
  const PDFObjectName multiply("Multiply"), bogus("Bogus");
  const Case cases[] = {
      {"LW of a wrong type counts as present with the default",
       [](PDFObjectDictionary& d) { d.Set("LW", std::make_unique<PDFObjectName>("x")); },
       [](GraphicsStateParams& p) { p.lineWidth = 5; },
       [](const CGraphics_State& s, const GraphicsStateParams& p) {
         // The width was 5 before, so 1 shows that the default was really applied and the old
         // value not just kept. CA in the next case behaves the other way: a wrong type leaves
         // both its presence and the earlier alpha untouched.
         EXPECT_TRUE(s.Has(CGraphics_State::ELineWidth));
         EXPECT_EQ(p.lineWidth, 1.0f);
       }},
      {"CA of a wrong type is ignored",
       [](PDFObjectDictionary& d) { d.Set("CA", std::make_unique<PDFObjectName>("x")); },
       [](GraphicsStateParams& p) { p.strokeAlpha = 0.5f; },
       [](const CGraphics_State& s, const GraphicsStateParams& p) {
         EXPECT_FALSE(s.Has(CGraphics_State::EStrokeAlpha));
         EXPECT_EQ(p.strokeAlpha, 0.5f);
       }},
      {"D replaces the dash",
       [&](PDFObjectDictionary& d) {
         // Builds the nested form, [[3 2] 1]: the inner array holds the dash lengths and the
         // number after it is the phase.
         auto lengths = Array({&three, &two});
         d.Set("D", Array({lengths.get(), &one}));
       },
       [](GraphicsStateParams& p) { p.EditExtras().dashArray = {9}; },
       [](const CGraphics_State&, const GraphicsStateParams& p) {
         EXPECT_EQ(p.Extras().dashArray, (std::vector<float>{3, 2}));
         EXPECT_EQ(p.Extras().dashPhase, 1.0f);
       }},
      {"D with only the inner array is ignored",
       [&](PDFObjectDictionary& d) {
         // Here the array is [3 2], whose first item is a number where the lengths should be, so
         // the earlier dash of 9 must survive.
         d.Set("D", Array({&three, &two}));
       },
       [](GraphicsStateParams& p) { p.EditExtras().dashArray = {9}; },
       [](const CGraphics_State& s, const GraphicsStateParams& p) {
         EXPECT_FALSE(s.Has(CGraphics_State::EDash));
         EXPECT_EQ(p.Extras().dashArray, (std::vector<float>{9}));
       }},
      {"BM array starting with an unknown name is Normal",
       [&](PDFObjectDictionary& d) {
         // The known name in second place is not tried. The mode starts at 4, so the expected 0
         // proves that the entry reset it.
         d.Set("BM", Array({&bogus, &multiply}));
       },
       [](GraphicsStateParams& p) { p.blendMode = 4; },
       [](const CGraphics_State&, const GraphicsStateParams& p) { EXPECT_EQ(p.blendMode, 0); }},
      {"BM array starting with Multiply", [&](PDFObjectDictionary& d) { d.Set("BM", Array({&multiply})); },
       [](GraphicsStateParams&) {},
       [](const CGraphics_State&, const GraphicsStateParams& p) { EXPECT_EQ(p.blendMode, 1); }},
      {"unknown RI keeps the intent and is present",
       [](PDFObjectDictionary& d) { d.Set("RI", std::make_unique<PDFObjectName>("Bogus")); },
       [](GraphicsStateParams& p) { p.renderingIntent = 0; },
       [](const CGraphics_State& s, const GraphicsStateParams& p) {
         // An unrecognised name still marks the entry present, and the intent goes from the
         // prepared 0 to 1.
         EXPECT_TRUE(s.Has(CGraphics_State::ERenderingIntent));
         EXPECT_EQ(p.renderingIntent, 1);
       }},
      {"op does not inherit OP", [](PDFObjectDictionary& d) { d.Set("OP", std::make_unique<PDFObjectBool>(true)); },
       [](GraphicsStateParams&) {},
       [](const CGraphics_State&, const GraphicsStateParams& p) {
         // OP alone switches on overprint for strokes, and the fill flag stays off.
         EXPECT_TRUE(p.Extras().strokeOverprint);
         EXPECT_FALSE(p.Extras().fillOverprint);
       }},
      {"SMask /None is present and held as no mask",
       [](PDFObjectDictionary& d) { d.Set("SMask", std::make_unique<PDFObjectName>("None")); },
       [](GraphicsStateParams&) {},
       [](const CGraphics_State& s, const GraphicsStateParams&) {
         // Presence and value are separate: the entry counts as given although there is no mask
         // object. Loading makes a SoftMask only when that object is not null, so none is created
         // here.
         EXPECT_TRUE(s.Has(CGraphics_State::ESoftMask));
         EXPECT_EQ(s.GetSoftMaskObject(), nullptr);
       }},
      {"TR as a name is present but changes nothing drawn",
       [](PDFObjectDictionary& d) { d.Set("TR", std::make_unique<PDFObjectName>("Identity")); },
       [](GraphicsStateParams&) {},
       [](const CGraphics_State& s, const GraphicsStateParams&) { EXPECT_TRUE(s.Has(CGraphics_State::ETransfer)); }},
  };
  // Declared ahead of the states because a state keeps a plain pointer to its repository, which
  // therefore has to outlive it.
  Repository store(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PDFObjectDictionary dictionary;
    c.fill(dictionary);
    // With no reference given, the factory loads the state from the dictionary itself. The cast
    // gives null if no resource was made, and the assertion below stops the test before the
    // pointer is used.
    auto state = std::dynamic_pointer_cast<CGraphics_State>(ExtGStateResource::Factory()(store, dictionary, nullptr));
    ASSERT_TRUE(state);
    GraphicsStateParams params;
    // The preparation must come before applying; the other way round it would overwrite the values
    // under test.
    c.before(params);
    state->ApplyToGraphicsState(params);
    c.check(*state, params);
  }
}

TEST(ExtGStateResourceTest, KnockoutGoesToTheTextState) {
  Repository store(nullptr);
  PDFObjectDictionary dictionary;
  // False is the telling value here: the entry has to count as present because TK was given, not
  // because it is true. A presence test on the flag's value would miss it, and the last check on
  // the state would fail.
  dictionary.Set("TK", std::make_unique<PDFObjectBool>(false));
  auto state = std::dynamic_pointer_cast<ExtGStateResource>(ExtGStateResource::Factory()(store, dictionary, nullptr));
  ASSERT_TRUE(state);
  TextState text;
  state->ApplyToTextState(text);
  EXPECT_FALSE(text.knockout);
  EXPECT_TRUE(state->Has(CGraphics_State::ETextKnockout));
  // Not a dictionary: no resource.
  EXPECT_FALSE(ExtGStateResource::Factory()(store, PDFObjectInt(1), nullptr));
}

}  // namespace
}  // namespace ext_gstate_resource_test
}  // namespace Core
