// Form fields under the edit tool in the program's view, offscreen: a click selects a field and
// shows its rows, a click beside every field lets it go; a copied push button is pasted with its
// icon, into its own document and into another; a new button's script runs before the file is opened again. qpdf and
// pdftk read the saved files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/annots/annotations/annotation.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/filled_form.h"
#include "main/annots/widgets/tests/gui/form_oracle.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/lists/properties_view.h"
#include "platform/ui/input_event.h"
#include "platform/ui/property_grid_window.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace edit_tool_field_oracle_test {
namespace {

using FormFillTest::Middle;

// The corners run left, top, right, bottom with y up, so this is the widget's /Rect [40 240 200
// 260] from FormPdf. Current is compared with it exactly, so the two must change together.
const Math::Rectangle kNameRect(40, 260, 200, 240);
// 120 - 40 = 80 wide and 210 - 180 = 30 high: the size the paste tests expect of the copy.
const Math::Rectangle kRunRect(40, 210, 120, 180);
// Beside every field, on the page.
const Math::Rectangle kEmptyRect(250, 100, 260, 90);

// A text field "name" and a push button "run" whose normal icon is a dark square.
std::string FormPdf() {
  KeloTest::PdfBuilder pdf;
  // /DR gives the font behind the name /Helv, which the /DA strings of the form and of both fields
  // use.
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R] /DA (/Helv 10 Tf 0 g) /DR << /Font "
                "<< /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  // Objects 4 and 5 are field and widget in one dictionary, which is why the same two references
  // stand here and in the form's /Fields.
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Annots [4 0 R 5 0 R] >>");
  pdf.AddObject(4,
                "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /P 3 0 R /F 4 /Rect [40 240 200 260] "
                "/DA (/Helv 10 Tf 0 g) >>");
  // 65536 is the push button bit of /Ff; without it a /Btn field is a check box. /TP 1 shows the
  // icon alone, so the caption "Run" adds no ink.
  pdf.AddObject(5,
                "<< /Type /Annot /Subtype /Widget /FT /Btn /Ff 65536 /T (run) /P 3 0 R /F 4 /Rect [40 180 120 210] "
                "/MK << /CA (Run) /I 6 0 R /TP 1 >> /DA (/Helv 10 Tf 0 g) >>");
  // The square is drawn by a form the icon's resources name.
  pdf.AddStream(6, "/Type /XObject /Subtype /Form /BBox [0 0 20 20] /Resources << /XObject << /Sq 7 0 R >> >>",
                "/Sq Do");
  // Black fill over the whole 20 by 20 box. Since the icon only refers to this form, a copy that
  // left it behind would keep its /BBox but draw nothing.
  pdf.AddStream(7, "/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "0 g 0 0 20 20 re f");
  // /Size is one more than the highest object number, 7; it grows with each object added.
  pdf.AddXrefSection("/Size 8 /Root 1 0 R");
  return pdf.Bytes();
}

// A page without a form.
std::string PlainPdf() {
  KeloTest::PdfBuilder pdf;
  // The catalog has no /AcroForm, so a paste into this document has to bring the form into being
  // too.
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  return pdf.Bytes();
}

// The fixture form opened in the program under the edit tool. Open has to succeed first: the other
// methods reach the view, the widgets and the pane through what it opened.
struct FormProgram {
  bool Open() {
    KeloTest::WriteFile(file, FormPdf());
    if (!program.Open(file)) return false;
    View::DocumentView& view = View();
    view.SetTool(View::DocumentView::kEdit);
    // The whole page is fitted into the view, so that any of the rectangles above can be clicked
    // without scrolling. Layout and pending events are settled before a click point is worked out.
    view.SetFitting(View::PageManager::kFitPage, true);
    view.Relayout();
    KeloTest::ProcessEvents();
    return true;
  }
  View::DocumentView& View() { return program.binding->GetView(); }
  Annots::GUIWidgetAnnotationsManager& Widgets() { return *program.binding->GetAnnotationManagers().widget; }
  void Click(const Math::Rectangle& rect) { FormFillTest::Click(View(), Middle(View(), rect)); }
  void Keys(char letter) {
    KeloTest::PressKeyWith(View().GetWindow(), KeloTest::ToolkitKeyOfLetter(letter), Platform::Ui::Modifier::Control);
  }
  void Save() {
    // The answer to the dialog is registered before Ctrl+S is sent, because the dialog comes up
    // while the key is being handled.
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
    Keys('S');
  }
  // The rectangle of the manager's current widget; empty without one.
  Math::Rectangle Current() {
    // Without a current widget the result is a default rectangle, which equals the {} of a step
    // that expects no selection.
    const Annots::GUIAnnotation* current = Widgets().GetCurrent();
    return current ? current->GetCoreAnnotation()->GetRect() : Math::Rectangle();
  }
  // Whether the properties pane shows a row holding the text.
  bool PaneShows(const std::wstring& value) {
    // False also when there is no such pane; the steps that expect a row show that the pane is
    // there.
    const auto pane = std::dynamic_pointer_cast<Panes::PropertiesView>(program.controller->GetPropertiesView());
    if (!pane) return false;
    // Looks at the direct children of each category and compares the whole value, so a longer text
    // that merely contains it does not count.
    for (const int group : pane->Grid().Categories())
      for (const int handle : pane->Grid().Children(group))
        if (pane->Grid().GetValueText(handle) == value) return true;
    return false;
  }

  // Declared before `file`, whose initializer uses the scratch folder of `program`.
  KeloTest::OpenedProgram program;
  std::filesystem::path file = program.scratch / "Formulário.pdf";
};

// All steps share one program, so each starts from the selection the one before left: the click
// beside the fields has the push button to let go, and the last click selects again from nothing.
TEST(EditToolFieldOracleTest, AClickSelectsAFieldAndOneBesideLetsItGo) {
  FormProgram s;
  ASSERT_TRUE(s.Open());
  struct Step {
    const char* name;
    Math::Rectangle at;
    Math::Rectangle current;  // empty: none
    const wchar_t* row;  // a value the pane shows; null: the pane shows no field
  };
  const Step steps[] = {
      {"the text field", kNameRect, kNameRect, L"name"},
      {"the push button", kRunRect, kRunRect, L"run"},
      {"beside every field", kEmptyRect, {}, nullptr},
      {"the text field again", kNameRect, kNameRect, L"name"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    s.Click(step.at);
    EXPECT_EQ(s.Current(), step.current);
    // The click must not switch the view to another tool.
    EXPECT_EQ(s.View().GetTool(), View::DocumentView::kEdit);
    if (step.row) {
      EXPECT_TRUE(s.PaneShows(step.row));
    } else {
      // Both names are looked for, so a row left from either earlier step would fail here.
      EXPECT_FALSE(s.PaneShows(L"name"));
      EXPECT_FALSE(s.PaneShows(L"run"));
    }
  }
  // A click moves nothing and records nothing.
  EXPECT_EQ(s.program.document->GetActionHistory().GetLast(), -1);
}

// Each round opens its own copy of the form, so the count of buttons starts at one both times. The
// undone round shows that a single Ctrl+Z takes the whole paste back.
TEST(EditToolFieldOracleTest, ACopiedButtonIsPastedWithItsIcon) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftk");
  for (const bool undoFirst : {false, true}) {
    SCOPED_TRACE(undoFirst ? "undone before saving" : "saved");
    FormProgram s;
    ASSERT_TRUE(s.Open());
    // The click makes the button the current widget, which is what Ctrl+C then copies.
    s.Click(kRunRect);
    s.Keys('C');
    // Pasted where the pointer is, beside every field.
    const Math::IntegerPoint empty = Middle(s.View(), kEmptyRect);
    s.Click(kEmptyRect);
    s.View().OnMouseMove(0, false, empty);
    s.Keys('V');
    if (undoFirst) s.Keys('Z');
    s.Save();
    ASSERT_TRUE(KeloTest::QpdfCheck(s.file));
    const auto values = FormOracle::PdftkValues(s.file);
    // The dump has one FieldType line for a field, so counting the button lines counts the button
    // fields: "run" alone, or "run" and the pasted one.
    const auto dumped = KeloTest::RunTool("pdftk", {s.file.string(), "dump_data_fields_utf8"});
    std::size_t buttons = 0;
    for (std::size_t at = dumped.output.find("FieldType: Button"); at != std::string::npos;
         at = dumped.output.find("FieldType: Button", at + 1))
      ++buttons;
    EXPECT_EQ(buttons, undoFirst ? 1u : 2u) << dumped.output;
    // After the undo there is no pasted button to examine.
    if (undoFirst) continue;
    const auto listed =
        KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", "--json-key=qpdf", s.file.string()});
    const KeloTest::Json report = KeloTest::Json::parse(listed.output, nullptr, false);
    // The "qpdf" entry is an array: a header first, then the table of objects.
    const KeloTest::Json& objects = report["qpdf"][1];
    KeloTest::Json pasted;
    // The paste gives the copy a name of its own, so it is the button not called "run". A field's
    // "object" is a reference such as "8 0 R", and the table holds that object under "obj:8 0 R".
    for (const auto& field : report["acroform"]["fields"])
      if (field.value("fieldtype", "") == "/Btn" && field.value("fullname", "") != "run")
        pasted = objects["obj:" + field["object"].get<std::string>()]["value"];
    ASSERT_TRUE(pasted.is_object()) << listed.output;
    // The same size as the copied button, and its icon.
    const KeloTest::Json rect = pasted["/Rect"];
    ASSERT_EQ(rect.size(), 4u);
    // The place differs from the original, so only width and height are compared, with a little
    // room for rounding in the written numbers.
    EXPECT_NEAR(rect[2].get<double>() - rect[0].get<double>(), 80, 0.01);
    EXPECT_NEAR(rect[3].get<double>() - rect[1].get<double>(), 30, 0.01);
    const KeloTest::Json mk = pasted["/MK"];
    ASSERT_TRUE(mk.contains("/I")) << pasted;
    // The icon is a stream, so its entry holds "stream" and "dict" where a plain object has
    // "value".
    const KeloTest::Json icon = objects["obj:" + mk["/I"].get<std::string>()];
    EXPECT_EQ(icon["stream"]["dict"]["/Subtype"], "/Form") << icon;
    EXPECT_EQ(icon["stream"]["dict"]["/BBox"], KeloTest::Json::parse("[0, 0, 20, 20]")) << icon;
    EXPECT_EQ(mk.value("/TP", -1), 1);
  }
}

// The copy is made in one document and pasted into a second one opened in the same program, which
// has neither a form nor the objects the icon needs.
TEST(EditToolFieldOracleTest, AButtonPastedIntoAnotherDocumentKeepsItsIcon) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  FormProgram s;
  ASSERT_TRUE(s.Open());
  s.Click(kRunRect);
  s.Keys('C');
  s.Click(kEmptyRect);

  const std::filesystem::path target = s.program.scratch / "Документы" / "Café.pdf";
  std::filesystem::create_directories(target.parent_path());
  KeloTest::WriteFile(target, PlainPdf());
  {
    KeloTest::ScriptedResponder responder;
    // Answers the file dialog that Ctrl+O brings up. Nothing remaining afterwards proves that the
    // dialog was really shown.
    responder.FileDialog({target});
    KeloTest::PressKeyWith(s.program.Frame().Window(), KeloTest::ToolkitKeyOfLetter('O'),
                           Platform::Ui::Modifier::Control);
    ASSERT_EQ(responder.Remaining(), 0u);
  }
  // The active view now belongs to the target, while s.View() still gives the first document's.
  // The check that they differ keeps the paste from landing in the source.
  auto* binding = dynamic_cast<Documents::DocumentViewBinding*>(s.program.Frame().GetActiveViewPorts().tools);
  ASSERT_NE(binding, nullptr);
  View::DocumentView& view = binding->GetView();
  ASSERT_NE(&view, &s.View());
  // FormProgram::Open prepared only the first view, so tool, fitting and layout are set again
  // here.
  view.SetTool(View::DocumentView::kEdit);
  view.SetFitting(View::PageManager::kFitPage, true);
  view.Relayout();
  KeloTest::ProcessEvents();
  // s.Keys would send the keys to the first document's window.
  const auto keys = [&view](char letter) {
    KeloTest::PressKeyWith(view.GetWindow(), KeloTest::ToolkitKeyOfLetter(letter), Platform::Ui::Modifier::Control);
  };
  const Math::IntegerPoint empty = Middle(view, kEmptyRect);
  FormFillTest::Click(view, empty);
  view.OnMouseMove(0, false, empty);
  keys('V');
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
    keys('S');
  }
  ASSERT_TRUE(KeloTest::QpdfCheck(target));

  // The icon and the form it draws through its resources are objects of the target's own file.
  const auto listed =
      KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", "--json-key=qpdf", target.string()});
  const KeloTest::Json report = KeloTest::Json::parse(listed.output, nullptr, false);
  const KeloTest::Json& objects = report["qpdf"][1];
  // The target had no fields, so the only one is the pasted button and no search by name is
  // needed.
  ASSERT_EQ(report["acroform"]["fields"].size(), 1u) << listed.output;
  const KeloTest::Json& field = report["acroform"]["fields"][0];
  EXPECT_EQ(field.value("fieldtype", ""), "/Btn");
  const KeloTest::Json pasted = objects["obj:" + field["object"].get<std::string>()]["value"];
  const KeloTest::Json icon = objects["obj:" + pasted["/MK"]["/I"].get<std::string>()]["stream"]["dict"];
  ASSERT_EQ(icon["/Subtype"], "/Form") << pasted;
  EXPECT_EQ(icon["/BBox"], KeloTest::Json::parse("[0, 0, 20, 20]")) << icon;
  // The resources may be written in place or as an object of their own; in qpdf's JSON a reference
  // is a string such as "9 0 R".
  const KeloTest::Json& resources = icon["/Resources"].is_string()
                                        ? objects["obj:" + icon["/Resources"].get<std::string>()]["value"]
                                        : icon["/Resources"];
  // The form the icon draws, under whatever name the copy gives it.
  const KeloTest::Json& used = resources["/XObject"];
  ASSERT_EQ(used.size(), 1u) << icon;
  // A form is a stream, and a stream is always a separate object, so the entry has to be a
  // reference.
  ASSERT_TRUE(used.begin()->is_string()) << icon;
  EXPECT_EQ(objects["obj:" + used.begin()->get<std::string>()]["stream"]["dict"]["/Subtype"], "/Form");

  // pdftoppm draws the square inside the button.
  const KeloTest::Json rect = pasted["/Rect"];
  ASSERT_EQ(rect.size(), 4u);
  // A PDF rectangle is written left, bottom, right, top, hence the indexes 0, 3, 2, 1.
  const Math::Rectangle placed(rect[0].get<float>(), rect[3].get<float>(), rect[2].get<float>(), rect[1].get<float>());
  EXPECT_NEAR(placed.GetWidth(), 80, 0.01);
  // At 72 dots per inch one pixel is one page unit. With -singlefile the picture is drawn.png,
  // without a page number.
  const auto drawn = KeloTest::RunTool(
      "pdftoppm", {"-r", "72", "-singlefile", "-png", target.string(), (s.program.scratch / "drawn").string()});
  ASSERT_TRUE(drawn.Succeeded()) << drawn;
  const KeloTest::PageImage page = KeloTest::LoadPageImage(s.program.scratch / "drawn.png");
  // Dark means red, green and blue each below 0x40; the top byte is ignored.
  const auto isDark = [](std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFFu) < 0x40u && ((pixel >> 8) & 0xFFu) < 0x40u && (pixel & 0xFFu) < 0x40u;
  };
  // The square scaled to the button's height covers up to 30 * 30 = 900 pixels. Left at its own
  // size it would give 20 * 20 = 400, below the limit of 600.
  std::size_t dark = 0;
  // Page y goes up and picture rows go down, so rows are 300 - y: a top of 110 and a bottom of 80
  // give rows 190 to 219. The bounds check skips whatever lies off the page.
  for (int y = static_cast<int>(300 - placed.top); y < static_cast<int>(300 - placed.bottom); ++y)
    for (int x = static_cast<int>(placed.left); x < static_cast<int>(placed.right); ++x)
      if (x >= 0 && y >= 0 && x < page.width && y < page.height &&
          isDark(page.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
                             static_cast<std::size_t>(x)]))
        ++dark;
  // The 20-unit square fitted into the 30-unit height: far more ink than a caption's.
  EXPECT_GT(dark, 600u);
}

// The button is created and pressed in the same session, without saving or reopening in between,
// so the script has to work from the moment the field exists.
TEST(EditToolFieldOracleTest, ANewButtonsScriptRunsAtOnce) {
  KELO_REQUIRE_TOOL("pdftk");
  FormProgram s;
  ASSERT_TRUE(s.Open());
  Annots::GUIWidgetAnnotationsManager::NewField request;
  request.kind = Annots::GUIWidgetAnnotationsManager::kNewSubmitButton;
  // The lower left corner: with the size of 80 by 30 the button covers 250 to 330 across and 40 to
  // 70 up, the rectangle clicked below.
  request.point = {250, 40};
  request.size = Math::Point(80, 30);
  request.script = L"this.getField(\"name\").value = \"pressed\";";
  ASSERT_NE(s.Widgets().CreateField(request), nullptr);
  // Under the edit tool the click would select the button; with the hand tool it presses it.
  s.View().SetTool(View::DocumentView::kHand);
  s.Click(Math::Rectangle(250, 70, 330, 40));
  s.Save();
  // The text field starts without a value and nothing is typed, so "pressed" can only come from
  // the script.
  EXPECT_EQ(FormFillTest::PdftkValue(s.file, "name"), "pressed");
}

}  // namespace
}  // namespace edit_tool_field_oracle_test
