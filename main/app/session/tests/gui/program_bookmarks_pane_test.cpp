// The bookmarks pane of an opened document in the program: "Properties..." on a bookmark's menu
// brings the frame's properties pane into view, showing that bookmark; Add Bookmark after a right
// click on a page adds one that goes there.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/objects/write/save_context.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/controls/properties_pane_port.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/bookmarks/bookmarks_pane.h"
#include "main/panes/lists/pane_manager.h"
#include "platform/ui/input_event.h"
#include "platform/ui/window.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace program_bookmarks_pane_test {
namespace {

TEST(ProgramBookmarksPaneOracleTest, PropertiesOnABookmarksMenuShowsThePropertiesPane) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  program.Frame().Window().Resize(1000, 700);
  program.Frame().Window().Show();
  auto pane = std::dynamic_pointer_cast<Panes::BookmarksPane>(program.controller->GetBookmarksPaneView());
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(program.Frame().GetPaneManager()->ShowPane(Panes::PaneManager::kBookmarks, true));
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return pane->GetWindow()->IsVisible(); }));
  pane->View().Redraw();
  KeloTest::ProcessEvents();
  // The first bookmark's label, found along the first row.
  const int y = pane->View().GetMetrics().rowHeight / 2;
  Math::IntegerPoint label{-1, y};
  for (int x = 0; x < 200 && label.x < 0; ++x) {
    if (pane->View().HitTest({x, y}).flags & TreeHit::OnItem) label.x = x;
  }
  ASSERT_GE(label.x, 0);
  const std::shared_ptr<Controls::PropertiesPanePort> properties = program.controller->GetPropertiesView();
  ASSERT_NE(properties, nullptr);
  KeloTest::ProcessEvents();
  ASSERT_FALSE(properties->GetWindow()->IsVisible());
  {
    KeloTest::ScriptedResponder responder;
    responder.Menu(Panes::BookmarkController::kProperties);
    pane->Controller()->OnContextMenu(label);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return properties->GetWindow()->IsVisible(); }));
}

// Add Bookmark after a right click on a page of the program's view: the bookmarks pane comes into
// view with a new bookmark that goes to the clicked point at the view's zoom, which qpdf reads from
// the saved copy; a right click off the pages gives a bookmark without a target.
TEST(ProgramBookmarksPaneOracleTest, AddBookmarkGoesToThePointOfTheRightClick) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  KeloTest::WriteFile(program.scratch / "two.pdf",
                      KeloTest::BuildPdf({
                          "<< /Type /Catalog /Pages 2 0 R >>",
                          "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 300 400] >>",
                          "<< /Type /Page /Parent 2 0 R >>",
                          "<< /Type /Page /Parent 2 0 R >>",
                      }));
  ASSERT_TRUE(program.Open(program.scratch / "two.pdf"));
  program.Frame().Window().Resize(1000, 700);
  program.Frame().Window().Show();
  View::DocumentView& view = program.binding->GetView();
  view.SetLayout(View::PageManager::kContinuous);
  view.SetFitting(View::PageManager::kActualSize, true);
  view.SetTool(View::DocumentView::kEdit);
  view.GoToPage(2);
  view.Relayout();
  KeloTest::ProcessEvents();
  // The page's menu closed without a choice; off the pages the edit tool has none to show.
  const auto rightClick = [&](Math::IntegerPoint at, bool menu) {
    KeloTest::ScriptedResponder responder;
    if (menu) responder.Menu(0);
    Platform::Ui::InputEvent event;
    event.kind = Platform::Ui::InputKind::ButtonDown;
    event.button = Platform::Ui::MouseButton::Right;
    event.position = at;
    view.OnInput(event);
    event.kind = Platform::Ui::InputKind::ButtonUp;
    view.OnInput(event);
    EXPECT_EQ(responder.Remaining(), 0u);
  };
  const auto addBookmark = [] {
    Command::ActionRegistry::Refresh(CommandId::kPopupMenuAddBookmark);
    const auto action = Command::ActionRegistry::Get(CommandId::kPopupMenuAddBookmark);
    ASSERT_TRUE(action && action->IsEnabled());
    Command::ActionRegistry::Run(CommandId::kPopupMenuAddBookmark);
  };
  const Math::Point client = view.PageToView(1, {120, 250}, true);
  rightClick({static_cast<int>(std::lround(client.x)), static_cast<int>(std::lround(client.y))}, true);
  addBookmark();
  auto pane = std::dynamic_pointer_cast<Panes::BookmarksPane>(program.controller->GetBookmarksPaneView());
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return pane->GetWindow()->IsVisible(); }));
  const float zoom = view.GetZoom() / 100.0f;
  // Off the pages: the grey beside them.
  rightClick({2, 2}, false);
  addBookmark();

  const auto saved = program.scratch / "marked.pdf";
  Core::SaveContext context;
  program.document->SaveTo(saved, false, context);
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const auto result = KeloTest::RunTool("qpdf", {"--json", "--json-key=outlines", saved.string()});
  ASSERT_TRUE(result.QpdfSucceeded());
  const nlohmann::json outlines = nlohmann::json::parse(result.output, nullptr, false)["outlines"];
  ASSERT_EQ(outlines.size(), 2u) << result.output;
  // The second one went before the top row, the first.
  EXPECT_TRUE(outlines[0]["dest"].is_null()) << outlines.dump();
  const nlohmann::json& first = outlines[1];
  EXPECT_EQ(first["title"], "Untitled");
  EXPECT_EQ(first["destpageposfrom1"], 2);
  const nlohmann::json& d = first["dest"];
  ASSERT_TRUE(d.is_array()) << first.dump();
  EXPECT_EQ(d[1], "/XYZ");
  EXPECT_NEAR(d[2].get<double>(), 120, 1.5);
  EXPECT_NEAR(d[3].get<double>(), 250, 1.5);
  EXPECT_NEAR(d[4].get<double>(), zoom, 0.01);
}

}  // namespace
}  // namespace program_bookmarks_pane_test
