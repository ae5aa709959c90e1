// The comments list and links panes and the note windows in the program: docking pane 11 lists a
// document's notes by page, pane 10 its links, the notes that the file keeps open get their
// windows over the view, and what is typed into one is saved as the note's contents.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/annots/markup/popup_annotation.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/popup_notes/popup_note_store.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/layers/layers_view.h"
#include "main/panes/lists/comments_list_view.h"
#include "main/panes/lists/links_view.h"
#include "main/panes/lists/pane_manager.h"
#include "platform/ui/note_window.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace program_comments_panes_test {
namespace {

TEST(ProgramCommentsPanesOracleTest, PaneElevenListsTheNotesAndTypingInANoteIsSaved) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("text-notes-pdftex.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  program.Frame().Window().Resize(1000, 700);
  program.Frame().Window().Show();
  ASSERT_TRUE(program.Frame().GetPaneManager()->ShowPane(Panes::PaneManager::kComments, true));
  auto pane = std::dynamic_pointer_cast<Panes::CommentsListView>(program.controller->GetCommentsListView());
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return pane->IsVisible(); }));
  EXPECT_EQ(pane->ShownTexts(), (std::vector<std::wstring>{L"Page 1", L"Page 2"}));
  pane->ExpandAll(true);
  EXPECT_EQ(pane->ShownTexts().size(), 10u);

  // The user opens the first note's pop-up (the file has none: one is made): its window floats
  // over the view.
  auto& page = dynamic_cast<Core::Page&>(*program.controller->GetDocument()->GetPage(0));
  const auto& markups = dynamic_cast<Core::AnnotationsManager&>(page.GetAnnotations()).GetMarkups();
  ASSERT_FALSE(markups.empty());
  const auto note = std::dynamic_pointer_cast<Core::MarkupAnnotation>(markups.front());
  auto gui =
      std::dynamic_pointer_cast<Annots::GUIMarkupAnnotation>(program.binding->GetAnnotationManagers().Find(note.get()));
  ASSERT_NE(gui, nullptr);
  gui->TogglePopupWindow();
  ASSERT_NE(program.binding->GetNoteWindows(), nullptr);
  Annots::PopupWindow* window = program.binding->GetNoteWindows()->WindowOf(gui.get());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Window().IsVisible());
  // The note's own rectangle is empty, as is the pop-up read from it: the window takes the default
  // place and size beside the note, stored in the document.
  const Math::RECT shown = window->Window().ScreenRect();
  EXPECT_GT(shown.right - shown.left, 50);
  EXPECT_GT(shown.bottom - shown.top, 30);
  EXPECT_GE(note->GetPopup()->GetRect().GetWidth(), 179.0f);
  const std::wstring before = note->GetContents();
  EXPECT_EQ(window->Window().Text(), before.substr(0, window->Window().Text().size()));
  window->Window().FocusEdit();
  KeloTest::TypeText(window->Window(), "Typed.");
  EXPECT_EQ(note->GetContents(), before + L"Typed.");
  // The list shows it at once.
  const int row = pane->RowOf(note.get());
  ASSERT_GE(row, 0);
  EXPECT_NE(pane->ShownTexts()[row].find(L"Typed."), std::wstring::npos);

  const auto saved = program.scratch / "typed.pdf";
  ASSERT_TRUE(program.controller->SaveToPath(saved, true));
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const KeloTest::Json report = KeloTest::QpdfObjectsReport(saved);
  bool found = false;
  for (const auto& [key, object] : report.items())
    if (object.contains("value") && object["value"].is_object() && object["value"].contains("/Contents") &&
        object["value"]["/Contents"].get<std::string>().find("Typed.") != std::string::npos)
      found = true;
  EXPECT_TRUE(found);
}

TEST(ProgramCommentsPanesOracleTest, PaneTenListsTheLinksPages) {
  const auto sample = KeloTest::SamplePath("luatex-v16-outlines.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  program.Frame().Window().Resize(1000, 700);
  program.Frame().Window().Show();
  ASSERT_TRUE(program.Frame().GetPaneManager()->ShowPane(Panes::PaneManager::kLinks, true));
  auto pane = std::dynamic_pointer_cast<Panes::LinksView>(program.controller->GetLinksView());
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return pane->GetWindow()->IsVisible(); }));
  // The pages with links (as mutool lists them: 2-6, 9, 11, 16, 20, 21, 23, 24).
  const std::vector<std::wstring> shown = pane->ShownTexts();
  EXPECT_EQ(
      std::count_if(shown.begin(), shown.end(), [](const std::wstring& row) { return row.rfind(L"Page ", 0) == 0; }),
      12);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], L"Page 2");
  EXPECT_EQ(shown[1], L"    Link") << "each page row shows its links";
}

// The document panes of the main frame show the active document's views: the layers pane its
// layer tree, the signatures pane its list (each was made, but never reached the frame's pane).
TEST(ProgramCommentsPanesOracleTest, TheLayersAndSignaturesPanesShowTheDocumentsViews) {
  const auto sample = KeloTest::SamplePath("ocg-js-lecturer.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  program.Frame().Window().Resize(1000, 700);
  program.Frame().Window().Show();
  Panes::PaneManager& panes = *program.Frame().GetPaneManager();
  ASSERT_TRUE(panes.ShowPane(Panes::PaneManager::kLayers, true));
  auto layers = std::dynamic_pointer_cast<Panes::LayersView>(program.controller->GetLayersView());
  ASSERT_NE(layers, nullptr);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return layers->GetWindow()->IsVisible(); }));
  EXPECT_FALSE(layers->Tree().ShownTexts().empty());
  ASSERT_TRUE(panes.ShowPane(Panes::PaneManager::kSignatures, true));
  const auto signatures = program.controller->GetSignaturesView();
  ASSERT_NE(signatures, nullptr);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return signatures->GetWindow()->IsVisible(); }));
}

}  // namespace
}  // namespace program_comments_panes_test
