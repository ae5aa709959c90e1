// The tab order of a page's fields in the program's view: clicks with the tab-order tool give the
// clicked fields the next positions and leaving the tool records the order as one undo step,
// written as the page's /Annots order (read back with qpdf); the automatic order sorts by
// reading order with no tolerance. The three text fields are made by the view's widget manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/widget_annotation.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/tools/forms/tab_order_editor.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace tab_order_oracle_test {
namespace {

using View::DocumentView;
using Manager = Annots::GUIWidgetAnnotationsManager;

// The partial names of the page's widgets in /Annots order, as qpdf reads the saved file.
std::string AnnotsOrder(const std::filesystem::path& pdf) {
  const auto listed = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=pages", "--json-key=qpdf", pdf.string()});
  EXPECT_TRUE(listed.Succeeded()) << listed;
  const KeloTest::Json report = KeloTest::Json::parse(listed.output, nullptr, false);
  const KeloTest::Json& objects = report["qpdf"][1];
  const std::string page = report["pages"][0].value("object", "");
  KeloTest::Json annots = objects["obj:" + page]["value"]["/Annots"];
  if (annots.is_string()) annots = objects["obj:" + annots.get<std::string>()]["value"];
  std::string names;
  for (const auto& entry : annots) {
    const std::string name = objects["obj:" + entry.get<std::string>()]["value"].value("/T", "");
    names += (names.empty() ? "" : " ") + (name.rfind("u:", 0) == 0 ? name.substr(2) : name);
  }
  return names;
}

struct Row {
  const char* what;
  // Top-left corners of Text1, Text2 and Text3 (created in that order), page space.
  Math::Point corners[3];
  // Clicked with the tab-order tool, by number (1 to 3); 0 ends the list.
  int clicks[5];
  bool sort;  // the automatic order instead of clicks
  int deleted;  // a field deleted before, by number; 0 none
  int stepsAdded;
  const char* order;  // /Annots after saving
  const char* labels;  // the positions shown for Text1 to Text3 while recording (0 none)
};

TEST(TabOrderOracleTest, ClicksAndTheAutomaticOrderSetTheAnnotsOrder) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  const Math::Point kColumn[3] = {{20, 190}, {20, 150}, {20, 110}};
  const std::vector<Row> rows = {
      {"third, first, second",
       {kColumn[0], kColumn[1], kColumn[2]},
       {3, 1, 2},
       false,
       0,
       1,
       "Text3 Text1 Text2",
       "2 3 1"},
      {"a fourth click wraps",
       {kColumn[0], kColumn[1], kColumn[2]},
       {3, 1, 2, 2},
       false,
       0,
       1,
       "Text2 Text3 Text1",
       "3 1 2"},
      {"only the first clicked", {kColumn[0], kColumn[1], kColumn[2]}, {1}, false, 0, 0, "Text1 Text2 Text3", "1 2 3"},
      {"a deleted widget keeps its place",
       {kColumn[0], kColumn[1], kColumn[2]},
       {3, 1},
       false,
       2,
       1,
       "Text3 Text1",
       "2 0 1"},
      // Text2 lies 0.01 higher than the others and comes first; on one height the left one first.
      {"automatic order", {{100, 150}, {150, 150.01f}, {10, 150}}, {}, true, 0, 1, "Text2 Text3 Text1", ""},
      {"automatic order already kept", {kColumn[0], kColumn[1], kColumn[2]}, {}, true, 0, 1, "Text1 Text2 Text3", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KeloTest::OpenedProgram program;
    const auto copy = program.scratch / "form.pdf";
    std::filesystem::copy_file(sample, copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_TRUE(program.Open(copy));
    DocumentView& view = program.binding->GetView();
    view.SetFitting(View::PageManager::kFitWidth, true);
    view.Relayout();
    KeloTest::ProcessEvents();
    Manager& widgets = *program.binding->GetAnnotationManagers().widget;
    std::vector<Annots::GUIWidgetAnnotation*> made;
    for (const Math::Point& corner : row.corners) {
      Manager::NewField field;
      field.kind = Manager::kNewText;
      field.point = Math::Point(corner.x, corner.y - 20);
      field.size = Math::Point(60, 20);
      made.push_back(widgets.CreateField(field));
      ASSERT_NE(made.back(), nullptr);
    }
    if (row.deleted) {
      ASSERT_TRUE(widgets.DeleteWidget(made[static_cast<std::size_t>(row.deleted - 1)]));
    }
    Core::Document& document = *program.document;
    const int before = document.GetActionHistory().GetLast();
    if (row.sort) {
      Tools::TabOrderEditor editor;
      EXPECT_TRUE(editor.SortPage(document, 0));
    } else {
      view.SetTool(DocumentView::kTabOrder);
      for (const int number : row.clicks) {
        if (number == 0) break;
        Math::Rectangle rect = made[static_cast<std::size_t>(number - 1)]->GetRect();
        const Math::Point at = view.PageToView(0, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, true);
        const Math::IntegerPoint pixel{static_cast<int>(at.x), static_cast<int>(at.y)};
        view.OnLButtonDown(0, pixel);
        view.OnLButtonUp(0, pixel);
      }
      // The positions shown while recording (a deleted widget is not counted), as an editor given
      // the same clicks labels them.
      Tools::TabOrderEditor shown;
      for (const int number : row.clicks)
        if (number != 0) shown.Click(document, made[static_cast<std::size_t>(number - 1)]->GetCoreAnnotation(), 0);
      std::string labels;
      for (auto* widget : made)
        labels +=
            (labels.empty() ? "" : " ") + std::to_string(shown.GetLabel(document, *widget->GetCoreAnnotation(), 0));
      EXPECT_EQ(labels, row.labels);
      view.SetTool(DocumentView::kEdit);
    }
    EXPECT_EQ(document.GetActionHistory().GetLast() - before, row.stepsAdded);
    {
      KeloTest::ScriptedResponder responder;
      responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
      KeloTest::PressKeyWith(view.GetWindow(), KeloTest::ToolkitKeyOfLetter('S'), Platform::Ui::Modifier::Control);
    }
    EXPECT_EQ(AnnotsOrder(copy), row.order);
  }
}

// A text field without a border shows its outline while a form-design tool is current, and none
// with the edit tool.
TEST(TabOrderOracleTest, TheFormToolsOutlineEveryField) {
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  DocumentView& view = program.binding->GetView();
  view.SetFitting(View::PageManager::kFitWidth, true);
  view.Relayout();
  KeloTest::ProcessEvents();
  Manager::NewField field;
  field.point = Math::Point(20, 120);
  field.size = Math::Point(60, 20);
  Annots::GUIWidgetAnnotation* made = program.binding->GetAnnotationManagers().widget->CreateField(field);
  ASSERT_NE(made, nullptr);
  // New fields have a border of their own: this one is left without.
  made->GetWidget()->SetBorderWidth(0);
  // The darkest pixel across the field's left edge, half way up.
  const auto edge = [&] {
    view.Paint();
    KeloTest::ProcessEvents();
    const KeloTest::PageImage shown = KeloTest::Grab(view.GetWindow());
    const Math::Point at = view.PageToView(0, {20, 130}, true);
    int darkest = 255;
    for (int x = static_cast<int>(at.x) - 1; x <= static_cast<int>(at.x) + 1; ++x) {
      const std::uint32_t pixel = shown.pixels[static_cast<std::size_t>(at.y) * static_cast<std::size_t>(shown.width) +
                                               static_cast<std::size_t>(x)];
      darkest = std::min(darkest, static_cast<int>((pixel >> 8) & 0xFFu));
    }
    return darkest;
  };
  view.SetTool(DocumentView::kTabOrder);
  EXPECT_LT(edge(), 0x80);
  view.SetTool(DocumentView::kEdit);
  EXPECT_GT(edge(), 0xF0);
}

}  // namespace
}  // namespace tab_order_oracle_test
