// The search pane of the program over an opened document: a search lists the hits of the active
// document, and choosing one selects the match in its view with the select-text tool.

#include <gtest/gtest.h>

#include "core/text/caret.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/lists/search_pane_view.h"
#include "main/view/window/document_view.h"
#include "testing/samples.h"

namespace program_search_pane_test {
namespace {

// Drives the pane through its own controls, an edit box, a button and a tree, then reads the
// outcome from the document's caret. The tool is never set here, so the select-text tool found at
// the end has to come from choosing the hit.
TEST(ProgramSearchPaneOracleTest, AHitChosenInThePaneIsSelectedInTheDocumentsView) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  program.Frame().Window().Resize(1000, 700);
  program.Frame().Window().Show();
  Panes::SearchPaneView* pane = program.Frame().GetSearchPane();
  ASSERT_NE(pane, nullptr);
  program.Frame().GetPaneManager()->OpenIfClosed(Panes::PaneManager::kSearch);
  program.Frame().GetPaneManager()->ShowPane(Panes::PaneManager::kSearch, true);
  KeloTest::ProcessEvents();
  pane->SetItemText(Panes::SearchPaneView::kEdit, L"magic");
  pane->Click(Panes::SearchPaneView::kNewSearch);
  // The predicate pumps events on each poll, so the search can progress while the test waits; the
  // result tree is read only once the pane reports that it is no longer searching.
  ASSERT_TRUE(KeloTest::WaitUntil([&] {
    KeloTest::ProcessEvents();
    return !pane->IsSearching();
  }));
  Panes::SearchPaneView::Node* group = pane->GetStore().GetRoot()->GetLastChild();
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->GetFirstChild(), nullptr);
  // Takes the second child of the last group, so the sample must yield at least two entries there;
  // the assertion on the first child guards this GetNext call.
  Panes::SearchPaneView::Node* hit = group->GetFirstChild()->GetNext();
  ASSERT_NE(hit, nullptr);
  pane->GetTree().SelectItem(hit);
  // Lets events queued by the selection run before the tool and caret are checked.
  KeloTest::ProcessEvents();
  EXPECT_EQ(program.binding->GetTool(), View::DocumentView::kSelectText);
  auto* caret = dynamic_cast<Core::CCaret*>(&program.document->GetCaret());
  ASSERT_NE(caret, nullptr);
  std::wstring selected;
  caret->GetSelectedText(selected);
  EXPECT_EQ(selected, L"magic");
}

}  // namespace
}  // namespace program_search_pane_test
