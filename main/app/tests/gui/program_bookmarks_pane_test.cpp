// The bookmarks pane of an opened document in the program: "Properties..." on a bookmark's menu
// brings the frame's properties pane into view, showing that bookmark.

#include <gtest/gtest.h>

#include "main/controls/properties_pane_port.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/bookmarks_pane.h"
#include "main/panes/pane_manager.h"
#include "platform/ui/window.h"
#include "testing/samples.h"

namespace program_bookmarks_pane_test {
namespace {

TEST(ProgramBookmarksPaneOracleTest, PropertiesOnABookmarksMenuShowsThePropertiesPane) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  program.Frame().Window().Resize(1000, 700);
  program.Frame().Window().Show();
  auto pane = std::dynamic_pointer_cast<BookmarksPane>(program.controller->GetBookmarksPaneView());
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(program.Frame().GetPaneManager()->ShowPane(PaneManager::kBookmarks, true));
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
  const std::shared_ptr<PropertiesPanePort> properties = program.controller->GetPropertiesView();
  ASSERT_NE(properties, nullptr);
  KeloTest::ProcessEvents();
  ASSERT_FALSE(properties->GetWindow()->IsVisible());
  {
    KeloTest::ScriptedResponder responder;
    responder.Menu(BookmarkController::kProperties);
    pane->Controller()->OnContextMenu(label);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return properties->GetWindow()->IsVisible(); }));
}

}  // namespace
}  // namespace program_bookmarks_pane_test
