// Check boxes, radio buttons and push buttons: the states they cycle through, the glyph they
// draw, the appearances built for each state and highlighting mode, the icon's place in a push
// button, and a radio group that keeps one button on (or several in unison).

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/annots/widgets/button_widget_annotation.h"
#include "core/annots/widgets/tests/widget_probe.h"
#include "core/annots/widgets/widget_appearance.h"
#include "core/forms/fields/button_form_field.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace button_widget_test {
namespace {

// Members are destroyed in reverse order, so the field and the document go before the scratch
// folder that the document's path lies in.
struct Opened {
  KeloTest::ScratchFolder folder;
  std::unique_ptr<KeloTest::OpenDocument> document;
  std::shared_ptr<ButtonFormField> field;
};

// Gives null when the document does not open, when no button field is named b, or when that field
// has no widgets, so a test needs a single ASSERT before it uses the result.
std::unique_ptr<Opened> Open(const std::string& file) {
  auto opened = std::make_unique<Opened>();
  opened->document = WidgetTest::OpenBytes(opened->folder / "in.pdf", file);
  if (!opened->document) return nullptr;
  FormTest::LoadAllAnnotations(*opened->document);
  opened->field = std::dynamic_pointer_cast<ButtonFormField>(FormTest::FormOf(*opened->document).FindField(L"b"));
  return opened->field && !opened->field->GetWidgets().empty() ? std::move(opened) : nullptr;
}

// An index past the last widget throws from at(); a widget of another class gives null.
std::shared_ptr<ButtonWidgetAnnotation> Widget(const Opened& opened, std::size_t index = 0) {
  return std::dynamic_pointer_cast<ButtonWidgetAnnotation>(opened.field->GetWidgets().at(index));
}

// A button field "b" merged with its widget; `states` the names of its stored appearances.
std::string ButtonFile(const std::string& flags, const std::string& states, const std::string& extra,
                       const std::string& rect = "[10 10 50 30]") {
  std::string ap;
  // With no states the /AP entry is left out altogether, which is how a test gets a widget that
  // has to build its own appearances.
  if (!states.empty()) ap = "/AP << /N << " + states + " >> >> ";
  return FormTest::FormFile("/Fields [5 0 R] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 6 0 R >> >>", "5 0 R",
                            {{5, "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect " + rect + " /FT /Btn /T (b) /Ff " +
                                     flags + " " + ap + extra + " >>"},
                             {6, WidgetTest::kHelvetica},
                             {99, FormTest::kAppearance}});
}

// Runs one Toggle from a stored /AS state and checks both the state reached and the modified flag.
// The flag must stay clear where the state does not change, so neither loading nor a Toggle
// without effect may set it.
TEST(ButtonWidgetTest, ToggleMovesToTheNextStateAndStopsAfterOneCycle) {
  struct Case {
    const char* what;
    const char* flags;
    const char* states;
    const char* from;
    const char* to;
  };
  // Flag 32768 makes the button a radio button and 16384 forbids switching off by a click. In the
  // last row the file lists Yes before Off, yet Off is expected: the first state is the first by
  // name.
  const Case cases[] = {
      {"a check box turns on", "0", "/Yes 99 0 R /Off 99 0 R", "Off", "Yes"},
      {"and off", "0", "/Yes 99 0 R /Off 99 0 R", "Yes", "Off"},
      {"a radio button stays on", "32768", "/Yes 99 0 R /Off 99 0 R", "Yes", "Yes"},
      {"so does a check box that may not go off", "16384", "/Yes 99 0 R /Off 99 0 R", "Yes", "Yes"},
      {"a radio button with no state but Off", "32768", "/Off 99 0 R", "Off", "Off"},
      {"an unknown state goes to the first", "0", "/Yes 99 0 R /Off 99 0 R", "Maybe", "Off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto opened = Open(ButtonFile(c.flags, c.states, std::string("/AS /") + c.from));
    ASSERT_TRUE(opened);
    auto widget = Widget(*opened);
    ASSERT_TRUE(widget);
    widget->Toggle();
    EXPECT_EQ(widget->GetAppearanceStateName(), c.to);
    // Wrapping one side in std::string compares the characters; two const char pointers would
    // compare addresses.
    EXPECT_EQ(widget->IsModified(), std::string(c.from) != c.to);
  }
}

// The codes are ZapfDingbats characters: 4 is a check mark, 8 a cross and l a filled circle. A
// caption in /MK wins over the default for the kind of button.
TEST(ButtonWidgetTest, TheGlyphComesFromTheCaptionOrTheKind) {
  struct Case {
    const char* what;
    const char* flags;
    const char* mk;
    char code;
  };
  const Case cases[] = {
      {"a caption names the glyph", "0", "/MK << /CA (8) >>", '8'},
      {"a check box checks", "0", "", '4'},
      {"a radio button dots", "32768", "", 'l'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto opened = Open(ButtonFile(c.flags, "/Yes 99 0 R /Off 99 0 R", c.mk));
    ASSERT_TRUE(opened);
    auto widget = Widget(*opened);
    // The widget's own caption is passed in, so the rows without /MK exercise the default that
    // depends on the flags.
    EXPECT_EQ(widget->GetGlyphCode(widget->GetCaption()), c.code);
  }
}

TEST(ButtonWidgetTest, ANewOnStateIsBuiltWithItsGlyphAndAnEmptyOff) {
  // No stored appearance: the widget takes its states from the on-state name it is given.
  auto opened = Open(ButtonFile("0", "", "/AS /On"));
  ASSERT_TRUE(opened);
  auto widget = Widget(*opened);
  // Naming the on state is what creates the appearances; the checks below find Off beside it
  // although the test never names Off.
  widget->SetOnStateName("On");
  EXPECT_EQ(widget->GetStateNames(), (std::set<std::string>{"Off", "On"}));
  EXPECT_EQ(widget->GetOnStateName(), "On");
  AppearanceDictionary& appearances = widget->GetAppearanceDictionary();
  // Off has to exist as an appearance and, further down, to hold no phrases: an empty drawing is
  // expected, not an absent one.
  ASSERT_TRUE(appearances.GetNormal("On") && appearances.GetNormal("Off"));
  const auto on = WidgetTest::PhrasesOf(appearances.GetNormal("On"));
  ASSERT_EQ(on.size(), 1u);
  // Compares pointers, so the glyph must use the very font object that ZapfDingbats returns for
  // this repository, not an equal copy.
  EXPECT_EQ(on.front()->GetTextState().font.GetFont(),
            WidgetAppearance::ZapfDingbats(opened->document->GetRepository().get()));
  EXPECT_TRUE(WidgetTest::PhrasesOf(appearances.GetNormal("Off")).empty());
  // Automatic size: the inner box's height (20 less 2 × 1), not enlarged, never wider than it.
  EXPECT_NEAR(on.front()->GetEffectiveFontSize(), 18.0f, 0.01f);
  // The file's /AS is On, so the appearance just built for On is also the current one.
  EXPECT_EQ(widget->GetAppearance(), appearances.GetNormal("On"));
}

// The box is 12 by 40, which leaves 10 by 38 inside a margin of 1 on each side. Height alone would
// allow size 38, so the glyph must come out smaller and no wider than 10.
TEST(ButtonWidgetTest, ANarrowBoxShrinksTheGlyphToFit) {
  auto opened = Open(ButtonFile("0", "", "/AS /On", "[10 10 22 50]"));
  ASSERT_TRUE(opened);
  auto widget = Widget(*opened);
  widget->SetOnStateName("On");
  const auto on = WidgetTest::PhrasesOf(widget->GetAppearanceDictionary().GetNormal("On"));
  ASSERT_EQ(on.size(), 1u);
  EXPECT_LT(on.front()->GetEffectiveFontSize(), 38.0f);
  EXPECT_LE(on.front()->GetBoundingRect().GetWidth(), 10.0f + 0.01f);
}

// The stored /AP has only /N entries, so a down appearance found here was built by
// UpdateAppearance. It is expected for /H /P and must be missing for /H /I.
TEST(ButtonWidgetTest, PushHighlightingBuildsDownAppearances) {
  struct Case {
    const char* what;
    const char* h;
    bool down;
  };
  for (const Case c : {Case{"invert: normal only", "/I", false}, Case{"push: pressed too", "/P", true}}) {
    SCOPED_TRACE(c.what);
    auto opened = Open(ButtonFile("0", "/Yes 99 0 R /Off 99 0 R", std::string("/H ") + c.h));
    ASSERT_TRUE(opened);
    auto widget = Widget(*opened);
    widget->UpdateAppearance();
    EXPECT_TRUE(widget->GetAppearanceDictionary().GetNormal("Yes"));
    EXPECT_EQ(widget->GetAppearanceDictionary().GetDown("Yes") != nullptr, c.down);
    // Two entries, one each for Yes and Off: the pressed look is built for both states, not just
    // for the one shown.
    EXPECT_EQ(widget->GetAppearanceDictionary().GetDownMap().size(), c.down ? 2u : 0u);
  }
}

TEST(ButtonWidgetTest, APushButtonsIconFillsTheUpperPartAboveItsCaption) {
  // A 20-unit icon in a 120 × 60 button without border: the inner box (1, 1, 119, 59); caption
  // below the icon, so the icon's box is raised by a fifth of 58 and the icon scaled by 46.4 / 20
  // and centred across.
  const std::string icon =
      "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 14 >>\nstream\n0 0 20 20 re f\nendstream";
  // Written out instead of using ButtonFile because the file needs the icon as object 7. It has no
  // /AP, so the appearance examined below is one the widget built itself.
  auto file =
      FormTest::FormFile("/Fields [5 0 R] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 6 0 R >> >>", "5 0 R",
                         {{5,
                           "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [10 10 130 70] /FT /Btn /T (b) /Ff 65536 "
                           "/MK << /CA (Go) /TP 2 /I 7 0 R >> >>"},
                          {6, WidgetTest::kHelvetica},
                          {7, icon}});
  auto opened = Open(file);
  ASSERT_TRUE(opened);
  auto widget = Widget(*opened);
  ASSERT_TRUE(widget->IsPushButton());
  ASSERT_TRUE(widget->GetIcon(WidgetAnnotation::kNormalIcon));
  const auto form = WidgetTest::FormOf(widget->GetAppearance());
  ASSERT_TRUE(form);
  const RasterImage* drawn = nullptr;
  // Keeps the last image among the form's direct children; an icon nested deeper would not be
  // found and the ASSERT after the loop would fail.
  for (std::size_t i = 0; i < form->GetContent()->GetCount(); ++i)
    if (auto* image = dynamic_cast<RasterImage*>(form->GetContent()->GetChild(i))) drawn = image;
  ASSERT_TRUE(drawn);
  const Math::MatrixElements m = drawn->GetParams().matrix.GetElements();
  // The room for the icon is 118 wide and 58 - 11.6 = 46.4 high. Width would allow a scale of 5.9
  // and height 2.32, so the smaller one applies to both axes and the icon keeps its proportions.
  EXPECT_NEAR(m.a, 2.32f, 1e-3f);
  EXPECT_NEAR(m.d, 2.32f, 1e-3f);
  // The scaled icon is 46.4 wide, so 71.6 is left over; half of it plus the inner box's left edge
  // of 1 gives 36.8.
  EXPECT_NEAR(m.e, 1 + (118 - 46.4f) / 2, 1e-3f);
  // The icon starts above the caption's row: 1 for the inner box's bottom plus 58 / 5 = 11.6 gives
  // 12.6.
  EXPECT_NEAR(m.f, 1 + 11.6f, 1e-3f);
  const auto caption = WidgetTest::PhrasesOf(widget->GetAppearance());
  ASSERT_EQ(caption.size(), 1u);
  EXPECT_EQ(caption.front()->GetText(), L"Go");
  // The caption's row: the lowest fifth of the inner box.
  EXPECT_LE(caption.front()->GetBoundingRect().top, 1 + 11.6f + 0.01f);
}

// A radio group "b" (object 5) of three widgets 7, 8 and 9 with the on-states given.
std::string RadioGroup(const std::string& flags, const char* const (&states)[3]) {
  // Unlike in ButtonFile, the field and its widgets are separate objects here: /Kids of object 5
  // lists 7, 8 and 9, and each of them points back through /Parent.
  std::map<int, std::string> objects = {{5, "<< /FT /Btn /T (b) /Ff " + flags + " /Kids [7 0 R 8 0 R 9 0 R] >>"},
                                        {6, WidgetTest::kHelvetica},
                                        {99, FormTest::kAppearance}};
  // Each widget starts at Off, so a button found on after Operate was switched on by it. The
  // numbers 7 + i have to match /Kids and the reference list passed to FormFile.
  for (int i = 0; i < 3; ++i)
    objects[7 + i] = FormTest::Widget(std::string("/Parent 5 0 R /AS /Off /AP << /N << /") + states[i] +
                                      " 99 0 R /Off 99 0 R >> >>");
  return FormTest::FormFile("/Fields [5 0 R] /DR << /Font << /Helv 6 0 R >> >>", "7 0 R 8 0 R 9 0 R", objects);
}

// Operates one widget of the three and checks the state of each widget and the field's value, then
// operates the same widget again.
TEST(ButtonWidgetTest, ARadioGroupKeepsOneButtonOnUnlessInUnison) {
  struct Case {
    const char* what;
    const char* flags;
    const char* states[3];
    int operated;
    const char* shown[3];
    const char* value;
  };
  // 49152 is 32768 + 16384, a radio group that may not be switched off by a click; 33603584 adds
  // 33554432, the unison flag. The last two rows differ in that flag alone: with it the second
  // widget named a follows the first, without it that widget stays Off.
  const Case cases[] = {
      {"one on", "49152", {"a", "b", "c"}, 1, {"Off", "b", "Off"}, "b"},
      {"same names, not in unison", "49152", {"a", "a", "c"}, 0, {"a", "Off", "Off"}, "a"},
      {"same names in unison", "33603584", {"a", "a", "c"}, 0, {"a", "a", "Off"}, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto opened = Open(RadioGroup(c.flags, c.states));
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->field->GetWidgets().size(), 3u);
    opened->field->Operate(opened->field->GetWidgets()[static_cast<std::size_t>(c.operated)]);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Widget(*opened, i)->GetAppearanceStateName(), c.shown[i]) << i;
    // The field's value is the name of the on state, so it is a whether one widget or two are on.
    EXPECT_EQ(opened->field->GetStateName(), c.value);
    // Operating the button that is on leaves the group as it is.
    opened->field->Operate(opened->field->GetWidgets()[static_cast<std::size_t>(c.operated)]);
    EXPECT_EQ(opened->field->GetStateName(), c.value);
  }
}

}  // namespace
}  // namespace button_widget_test
}  // namespace Core
