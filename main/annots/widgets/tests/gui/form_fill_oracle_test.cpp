// The reportlab form filled in the program's view with the mouse and the keys: the check box
// ticked, the second radio button picked, a colour clicked in the list and a city chosen in the
// combo box by keyboard, then Ctrl+S; pdftk and qpdf read every value from the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/form_fixture.h"
#include "main/annots/widgets/tests/gui/form_oracle.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/view/window/cursor.h"
#include "platform/ui/input_event.h"
#include "testing/qpdf_check.h"
#include "testing/whole_file.h"

namespace form_fill_oracle_test {
namespace {

TEST(FormFillOracleTest, EveryKindOfFieldFilledAndSaved) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftk");
  namespace Key = Platform::Ui::VirtualKey;
  KeloTest::OpenedProgram program;
  const auto file = program.scratch / "form.pdf";
  const std::string& fixture = WidgetsTest::FormFixture();
  ASSERT_FALSE(fixture.empty());
  KeloTest::WriteFile(file, fixture);
  ASSERT_TRUE(program.Open(file));
  View::DocumentView& view = program.binding->GetView();
  view.SetTool(View::DocumentView::kHand);
  view.SetFitting(View::PageManager::kFitPage, true);
  view.Relayout();
  KeloTest::ProcessEvents();
  Platform::Ui::Window& window = view.GetWindow();
  auto& widgets = *program.binding->GetAnnotationManagers().widget;
  const auto click = [&](const Math::Point& point) {
    const Math::Point at = view.PageToView(0, point, true);
    const Math::IntegerPoint pixel{static_cast<int>(at.x), static_cast<int>(at.y)};
    view.OnLButtonDown(0, pixel);
    view.OnLButtonUp(0, pixel);
  };
  click(WidgetsTest::kOnAgree);
  click(WidgetsTest::kOnSize[1]);
  // The third row of the list: Yellow.
  click({100, WidgetsTest::kColourRect.top - 2 - 12 * 2 - 6});
  // Into the combo box's text, then two options on by keyboard: Faro.
  click(WidgetsTest::kOnCity);
  ASSERT_NE(widgets.GetActive(), nullptr);
  KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Key::Down));
  KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Key::Down));
  KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Key::Tab));
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
    KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('S'), Platform::Ui::Modifier::Control);
  }
  ASSERT_TRUE(KeloTest::QpdfCheck(file));
  const std::map<std::string, std::string> expected = {
      {"agree", "Yes"}, {"size", "M"}, {"colour", "Yellow"}, {"city", "FAO"}};
  EXPECT_EQ(FormOracle::PdftkValues(file), expected);
  EXPECT_EQ(FormOracle::AcroFormField(file, "size").value("value", ""), "/M");
  EXPECT_EQ(FormOracle::AcroFormField(file, "city").value("value", ""), "u:FAO");
}

// The hand tool's cursor as the pointer moves over each kind of field: the pointing hand over
// what is pressed, the text beam over what takes typing or a choice, the page's open hand beside.
TEST(FormFillOracleTest, TheHandToolsCursorOverEachKindOfField) {
  KeloTest::OpenedProgram program;
  const auto file = program.scratch / "form.pdf";
  const std::string& fixture = WidgetsTest::FormFixture();
  ASSERT_FALSE(fixture.empty());
  KeloTest::WriteFile(file, fixture);
  ASSERT_TRUE(program.Open(file));
  View::DocumentView& view = program.binding->GetView();
  view.SetTool(View::DocumentView::kHand);
  view.SetFitting(View::PageManager::kFitPage, true);
  view.Relayout();
  KeloTest::ProcessEvents();
  constexpr int kOpenHand = 5;
  constexpr int kTextBeam = 2;
  constexpr int kPointingHand = 7;
  const struct {
    const char* name;
    Math::Point at;
    int cursor;
  } cases[] = {
      {"check box", WidgetsTest::kOnAgree, kPointingHand},
      {"radio button", WidgetsTest::kOnSize[2], kPointingHand},
      {"push button", WidgetsTest::kOnRun, kPointingHand},
      {"list box", WidgetsTest::kOnColour, kTextBeam},
      {"combo box", WidgetsTest::kOnCity, kTextBeam},
      {"beside every field", WidgetsTest::kBeside, kOpenHand},
      {"the check box again", WidgetsTest::kOnAgree, kPointingHand},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Math::Point at = view.PageToView(0, c.at, true);
    view.OnMouseMove(0, false, {static_cast<int>(at.x), static_cast<int>(at.y)});
    EXPECT_EQ(View::Cursor::Instance().GetCurrentIndex(), c.cursor);
  }
}

}  // namespace
}  // namespace form_fill_oracle_test
