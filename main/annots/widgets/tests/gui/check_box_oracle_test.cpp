// The check boxes and reset buttons of a real form in the program's view: a click ticks A (one
// undo step), the first "all" button's ResetForm clears it again; each state saved with Ctrl+S
// and read back by qpdf, and the view's pixels over each field drawn as pdftoppm draws the file.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/annots/annotations/annotation.h"
#include "core/page/page/page.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/form_oracle.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"

namespace check_box_oracle_test {
namespace {

using namespace std::chrono_literals;

// The widgets of form-checkbox.pdf as qpdf shows them (page space).
const Math::Rectangle kBoxA(319.779f, 463.655f, 331.734f, 451.7f);
const Math::Rectangle kBoxB(354.842f, 463.655f, 366.797f, 451.7f);
// The first "all" button: ResetForm of every field.
const Math::Rectangle kResetAll(246.487f, 438.749f, 331.527f, 420.816f);
const Math::Point kBesideFields(400, 400);

struct Row {
  const char* name;
  bool resetAfter;
  bool undoAfter;
  const char* saved;  // A's value and appearance state
  int steps;  // undo steps the document holds before saving
};

TEST(CheckBoxOracleTest, AClickTicksTheBoxAndTheResetButtonClearsIt) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto sample = KeloTest::SamplePath("form-checkbox.pdf");
  KELO_REQUIRE_FILE(sample);
  namespace Modifier = Platform::Ui::Modifier;
  const Row rows[] = {
      {"ticked", false, false, "/Yes", 1},
      {"reset by the all button", true, false, "/Off", 1},
      {"undone", false, true, "/Off", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KeloTest::OpenedProgram program;
    const auto copy = program.scratch / "form.pdf";
    std::filesystem::copy_file(sample, copy);
    // The samples are read-only, and a read-only file is saved under a new name.
    std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_TRUE(program.Open(copy));
    View::DocumentView& view = program.binding->GetView();
    view.SetTool(View::DocumentView::kHand);
    // Wide enough that the boxes cover many pixels.
    view.SetFitting(View::PageManager::kFitWidth, true);
    view.Relayout();
    KeloTest::ProcessEvents();
    Platform::Ui::Window& window = view.GetWindow();
    auto& widgets = *program.binding->GetAnnotationManagers().widget;
    const auto click = [&](const Math::Rectangle& rect) {
      const Math::IntegerPoint at = FormOracle::Middle(view, rect);
      view.OnLButtonDown(0, at);
      view.OnLButtonUp(0, at);
    };
    click(kBoxA);
    ASSERT_NE(widgets.GetActive(), nullptr);
    EXPECT_EQ(widgets.GetActive()->GetRect(), kBoxA);
    if (row.resetAfter) click(kResetAll);
    if (row.undoAfter) KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('Z'), Modifier::Control);
    EXPECT_EQ(program.document->GetActionHistory().GetLast() + 1, row.steps);
    // The focus frame is the view's own: the fields are compared without it. The pointer leaves
    // the button it pressed first.
    {
      const Math::Point beside = view.PageToView(0, kBesideFields, true);
      const Math::IntegerPoint at{static_cast<int>(beside.x), static_cast<int>(beside.y)};
      view.OnMouseMove(0, false, at);
      view.OnLButtonDown(0, at);
      view.OnLButtonUp(0, at);
    }
    EXPECT_EQ(widgets.GetActive(), nullptr);
    {
      KeloTest::ScriptedResponder responder;
      responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
      KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('S'), Modifier::Control);
    }
    ASSERT_TRUE(KeloTest::QpdfCheck(copy));
    const KeloTest::Json a = FormOracle::AcroFormField(copy, "A");
    EXPECT_EQ(a.value("value", ""), row.saved) << a.dump();
    EXPECT_EQ(a["annotation"].value("appearancestate", ""), row.saved) << a.dump();
    EXPECT_EQ(FormOracle::AcroFormField(copy, "B").value("value", ""), "/Off");

    auto& page = dynamic_cast<Core::Page&>(*program.document->GetPage(0));
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return page.IsRendered(); }, 20s));
    view.Paint();
    KeloTest::ProcessEvents();
    for (const Math::Rectangle& rect : {kBoxA, kBoxB})
      FormOracle::ExpectRectLikePdftoppm(view, copy, rect, program.scratch.Path());
    // The pointer left the reset button: it shows its normal look again (its rollover one is
    // another picture).
    const auto* reset = widgets.HitTest(FormOracle::Centre(kResetAll), 0);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->GetCoreAnnotation()->GetAppearanceMode(), Core::Annotation::kNormal);
  }
}

}  // namespace
}  // namespace check_box_oracle_test
