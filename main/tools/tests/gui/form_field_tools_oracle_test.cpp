// The form-field tools of the program's view on a one-page document without a form: each tool by
// a click (the kind's default box hanging from the point) and by a drag (the dragged box), a
// drag too narrow that counts as a click, the radio tool staying, a field undone and one redone;
// saved with Ctrl+S and read back with qpdf: kind, flags and Rect of every widget. On a page
// turned by /Rotate 90 the clicked box is turned with it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "main/annots/widgets/tests/gui/form_oracle.h"
#include "main/dialogs/forms/email_dialog.h"
#include "main/dialogs/forms/submit_dialog.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"

namespace form_field_tools_oracle_test {
namespace {

using View::DocumentView;
namespace Modifier = Platform::Ui::Modifier;
using Platform::Ui::DialogResult::Ok;

struct Widget {
  std::string type;
  long long flags = 0;
  std::string field;  // the field's object
  std::string annotation;  // the widget's object
  Math::Rectangle rect;
};

// How many fields the saved form's /Fields lists, as qpdf reads it.
std::size_t SavedFieldCount(const std::filesystem::path& pdf) {
  const auto listed = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", pdf.string()});
  const KeloTest::Json report = KeloTest::Json::parse(listed.output, nullptr, false);
  const KeloTest::Json& objects = report["qpdf"][1];
  const auto resolved = [&](const KeloTest::Json& value) {
    return value.is_string() ? objects["obj:" + value.get<std::string>()]["value"] : value;
  };
  const KeloTest::Json root = resolved(objects["trailer"]["value"]["/Root"]);
  return resolved(resolved(root["/AcroForm"])["/Fields"]).size();
}

// Every widget of the saved file as qpdf reads it: the field's type and flags, its Rect.
std::vector<Widget> SavedWidgets(const std::filesystem::path& pdf) {
  const auto listed = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", "--json-key=qpdf", pdf.string()});
  EXPECT_TRUE(listed.Succeeded()) << listed;
  const KeloTest::Json report = KeloTest::Json::parse(listed.output, nullptr, false);
  const KeloTest::Json& objects = report["qpdf"][1];
  std::vector<Widget> widgets;
  for (const auto& field : report["acroform"]["fields"]) {
    Widget widget;
    widget.type = field.value("fieldtype", "");
    widget.flags = field.value("fieldflags", 0LL);
    widget.field = field.value("object", "");
    widget.annotation = field["annotation"].value("object", "");
    const auto& rect = objects["obj:" + widget.annotation]["value"]["/Rect"];
    if (rect.size() == 4)
      widget.rect =
          Math::Rectangle(rect[0].get<float>(), rect[3].get<float>(), rect[2].get<float>(), rect[1].get<float>());
    widgets.push_back(widget);
  }
  return widgets;
}

bool Near(const Math::Rectangle& a, const Math::Rectangle& b, float tolerance) {
  return std::fabs(a.left - b.left) <= tolerance && std::fabs(a.right - b.right) <= tolerance &&
         std::fabs(a.top - b.top) <= tolerance && std::fabs(a.bottom - b.bottom) <= tolerance;
}

std::string Describe(const Math::Rectangle& r) {
  return "[" + std::to_string(r.left) + " " + std::to_string(r.bottom) + " " + std::to_string(r.right) + " " +
         std::to_string(r.top) + "]";
}

// The program with a writable copy of a sample, shown wide enough for small boxes.
struct Opened {
  KeloTest::OpenedProgram program;
  std::filesystem::path copy;

  explicit Opened(const std::filesystem::path& sample, const std::vector<std::string>& rotate = {}) {
    copy = program.scratch / "form.pdf";
    if (rotate.empty()) {
      std::filesystem::copy_file(sample, copy);
    } else {
      std::vector<std::string> arguments = rotate;
      arguments.insert(arguments.end(), {sample.string(), copy.string()});
      const auto turned = KeloTest::RunTool("qpdf", arguments);
      EXPECT_TRUE(turned.Succeeded()) << turned;
    }
    std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    if (!program.Open(copy)) return;
    View().SetFitting(View::PageManager::kFitWidth, true);
    View().Relayout();
    KeloTest::ProcessEvents();
  }
  DocumentView& View() { return program.binding->GetView(); }
  // The view pixel nearest the page point, and the page point that pixel stands for.
  Math::IntegerPoint Pixel(const Math::Point& pagePoint) {
    const Math::Point at = View().PageToView(0, pagePoint, true);
    return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
  }
  Math::Point PageOf(const Math::IntegerPoint& pixel) {
    return View().ViewToPage(0, Math::Point(static_cast<float>(pixel.x), static_cast<float>(pixel.y)), true);
  }
  void Save() {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
    KeloTest::PressKeyWith(View().GetWindow(), KeloTest::ToolkitKeyOfLetter('S'), Modifier::Control);
  }
};

struct Row {
  const char* what;
  int tool;
  // Page points of the press and the release; the same point is a click.
  Math::Point from, to;
  const char* type;
  long long flags;
  // The box a click gives (width, height); none: the dragged box.
  std::optional<Math::Point> clickBox;
  // Undone after it was made; redone after that.
  bool undone = false, redone = false;
  // The tool current after the release.
  int after = DocumentView::kEdit;
};

TEST(FormFieldToolsOracleTest, EachToolMakesItsFieldByClickAndByDrag) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  constexpr long long kRadio = 0x8000, kPush = 0x10000, kCombo = 0x20000;
  // The page is 200 x 200 points; fields may overlap, a form tool's press makes a field anyway.
  const std::vector<Row> rows = {
      {"signature by click", DocumentView::kSignatureField, {10, 190}, {10, 190}, "/Sig", 0, Math::Point(180, 140)},
      {"signature by drag", DocumentView::kSignatureField, {20, 60}, {80, 20}, "/Sig", 0, {}},
      {"text by click", DocumentView::kTextField, {20, 180}, {20, 180}, "/Tx", 0, Math::Point(151, 20)},
      {"text by drag", DocumentView::kTextField, {30, 150}, {110, 130}, "/Tx", 0, {}},
      {"push button by click", DocumentView::kPushButton, {40, 120}, {40, 120}, "/Btn", kPush, Math::Point(73, 20)},
      {"push button by drag", DocumentView::kPushButton, {120, 120}, {190, 100}, "/Btn", kPush, {}},
      {"e-mail button by click", DocumentView::kEmailButton, {10, 95}, {10, 95}, "/Btn", kPush, Math::Point(73, 20)},
      {"e-mail button by drag", DocumentView::kEmailButton, {90, 95}, {160, 75}, "/Btn", kPush, {}},
      {"submit button by click", DocumentView::kSubmitButton, {10, 70}, {10, 70}, "/Btn", kPush, Math::Point(73, 20)},
      {"submit button by drag", DocumentView::kSubmitButton, {90, 70}, {150, 52}, "/Btn", kPush, {}},
      {"print button by click", DocumentView::kPrintButton, {10, 45}, {10, 45}, "/Btn", kPush, Math::Point(73, 20)},
      {"print button by drag", DocumentView::kPrintButton, {90, 45}, {140, 28}, "/Btn", kPush, {}},
      {"check box by click", DocumentView::kCheckBox, {150, 190}, {150, 190}, "/Btn", 0, Math::Point(15, 15)},
      {"check box by drag", DocumentView::kCheckBox, {170, 190}, {195, 170}, "/Btn", 0, {}},
      // The border leaves no room for the check mark in a box this narrow.
      {"a narrow check box by drag", DocumentView::kCheckBox, {130, 165}, {135.6f, 125}, "/Btn", 0, {}},
      {"a 5 x 40 drag is a click", DocumentView::kCheckBox, {150, 165}, {155, 125}, "/Btn", 0, Math::Point(15, 15)},
      {"radio button by click",
       DocumentView::kRadioButton,
       {120, 190},
       {120, 190},
       "/Btn",
       kRadio,
       Math::Point(15, 15),
       false,
       false,
       DocumentView::kRadioButton},
      {"radio button by drag",
       DocumentView::kRadioButton,
       {120, 170},
       {140, 150},
       "/Btn",
       kRadio,
       {},
       false,
       false,
       DocumentView::kRadioButton},
      {"list box by click", DocumentView::kListBox, {100, 25}, {100, 25}, "/Ch", 0, Math::Point(100, 73)},
      {"list box by drag", DocumentView::kListBox, {5, 25}, {60, 5}, "/Ch", 0, {}},
      {"combo box by click", DocumentView::kComboBox, {60, 160}, {60, 160}, "/Ch", kCombo, Math::Point(73, 20)},
      {"combo box by drag", DocumentView::kComboBox, {150, 20}, {195, 5}, "/Ch", kCombo, {}},
      {"text undone", DocumentView::kTextField, {5, 110}, {60, 100}, "/Tx", 0, {}, true},
      {"text undone and redone", DocumentView::kTextField, {5, 140}, {25, 125}, "/Tx", 0, {}, true, true},
  };
  Opened opened(sample);
  ASSERT_NE(opened.program.binding, nullptr);
  DocumentView& view = opened.View();
  Platform::Ui::Window& window = view.GetWindow();
  KeloTest::ScriptedResponder responder;
  struct Expected {
    const Row* row;
    Math::Rectangle rect;
  };
  std::vector<Expected> expected;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.tool == DocumentView::kEmailButton)
      responder.Dialog([](Platform::Ui::Dialog& d) {
        d.SetItemText(Dialogs::EmailDialog::kTo, L"forms@example.org");
        d.Click(Ok);
      });
    if (row.tool == DocumentView::kSubmitButton)
      responder.Dialog([](Platform::Ui::Dialog& d) {
        d.SetItemText(Dialogs::SubmitDialog::kAddress, L"https://example.org/submit");
        d.Click(Ok);
      });
    view.SetTool(row.tool);
    const Math::IntegerPoint from = opened.Pixel(row.from);
    Math::IntegerPoint to = opened.Pixel(row.to);
    // A drag meant as 5 points wide is at most 5 after the pixels' rounding.
    if (row.clickBox && row.from.x != row.to.x)
      while (opened.PageOf(to).x - opened.PageOf(from).x > 5) --to.x;
    // Page points taken before the press: a new field may lay the view out anew.
    const Math::Point a = opened.PageOf(from);
    const Math::Point b = opened.PageOf(to);
    view.OnLButtonDown(0, from);
    view.OnMouseMove(0, true, to);
    view.OnLButtonUp(0, to);
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(view.GetTool(), row.after);
    Math::Rectangle rect;
    if (row.clickBox)
      rect = Math::Rectangle(b.x, b.y, b.x + row.clickBox->x, b.y - row.clickBox->y);
    else
      rect = Math::Rectangle(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
    if (row.undone) KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('Z'), Modifier::Control);
    if (row.redone) KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('Y'), Modifier::Control);
    if (!row.undone || row.redone) expected.push_back({&row, rect});
  }
  view.SetTool(DocumentView::kEdit);
  EXPECT_EQ(responder.Remaining(), 0u);
  opened.Save();
  ASSERT_TRUE(KeloTest::QpdfCheck(opened.copy));
  const std::vector<Widget> saved = SavedWidgets(opened.copy);
  // No field without a widget: the undone one left the form. The two radio buttons are one field.
  EXPECT_EQ(saved.size(), expected.size());
  EXPECT_EQ(SavedFieldCount(opened.copy), expected.size() - 1);
  std::string radioField;
  for (const Expected& want : expected) {
    SCOPED_TRACE(want.row->what);
    const auto found = std::find_if(saved.begin(), saved.end(),
                                    [&](const Widget& widget) { return Near(widget.rect, want.rect, 0.5f); });
    ASSERT_NE(found, saved.end()) << "no widget at " << Describe(want.rect);
    EXPECT_EQ(found->type, want.row->type);
    EXPECT_EQ(found->flags, want.row->flags);
    // The radio buttons placed one after another are one field.
    if (want.row->tool == DocumentView::kRadioButton) {
      EXPECT_NE(found->annotation, found->field) << "a widget of its own";
      if (radioField.empty()) radioField = found->field;
      EXPECT_EQ(found->field, radioField);
    }
  }
}

TEST(FormFieldToolsOracleTest, AClickOnATurnedPageTurnsTheBox) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  Opened opened(sample, {"--rotate=+90:1"});
  ASSERT_NE(opened.program.binding, nullptr);
  DocumentView& view = opened.View();
  view.SetTool(DocumentView::kTextField);
  const Math::IntegerPoint at = opened.Pixel({20, 20});
  const Math::Point p = opened.PageOf(at);
  view.OnLButtonDown(0, at);
  view.OnLButtonUp(0, at);
  opened.Save();
  const std::vector<Widget> saved = SavedWidgets(opened.copy);
  ASSERT_EQ(saved.size(), 1u);
  // 151 x 20 as the page is shown: 20 wide and 151 high in the page's own space, from the point.
  EXPECT_TRUE(Near(saved[0].rect, Math::Rectangle(p.x, p.y + 151, p.x + 20, p.y), 0.5f)) << Describe(saved[0].rect);
}

}  // namespace
}  // namespace form_field_tools_oracle_test
