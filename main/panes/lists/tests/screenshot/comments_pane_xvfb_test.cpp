// The comments list and a note window on the virtual X server: with text-notes-pdftex.pdf open,
// docking pane 11 (every page row opened) and the first note's window equal committed pictures;
// xdotool types into the note as a user would, the copy is saved, and qpdf's report of it shows
// the typed text as the note's /Contents. Runs only under scripts/screenshot (Xvfb, xcb);
// KELO_SCREENSHOT_UPDATE=1 rewrites the pictures.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/objects/model/pdf_date.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/popup_notes/popup_note_store.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/lists/comments_list_view.h"
#include "main/panes/lists/pane_manager.h"
#include "platform/ui/note_window.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace comments_pane_xvfb_test {
namespace {

using namespace std::chrono_literals;

// The server shows the last paint a moment later: two grabs in a row must agree.
KeloTest::PageImage SettledGrab(const Platform::Ui::Window& window) {
  KeloTest::PageImage shown;
  EXPECT_TRUE(KeloTest::WaitUntil(
      [&] {
        KeloTest::ProcessEvents();
        KeloTest::PageImage now = KeloTest::GrabFromScreen(window);
        const bool same = now.width > 0 && KeloTest::MaxChannelDifference(now, shown) == 0;
        shown = std::move(now);
        return same;
      },
      10s));
  return shown;
}

TEST(CommentsPaneXvfbOracleTest, PaneElevenAndANoteLookAsCommittedAndTypingIsSaved) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("xdotool");
  const auto sample = KeloTest::SamplePath("text-notes-pdftex.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  program.Frame().Window().Resize(1100, 800);
  program.Frame().Window().Show();
  ASSERT_TRUE(program.Frame().GetPaneManager()->ShowPane(Panes::PaneManager::kComments, true));
  auto pane = std::dynamic_pointer_cast<Panes::CommentsListView>(program.controller->GetCommentsListView());
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return pane->IsVisible(); }));
  pane->ExpandAll(true);
  // The pane drawn whole (the dock may show only part of it).
  pane->Resize(420, 240);
  KeloTest::ProcessEvents();
  const std::filesystem::path data = std::filesystem::path(KELO_SOURCE_DIR) / "main/panes/tests/data";
  KeloTest::ExpectMatchesReference(KeloTest::Grab(*pane), data / "comments_list_pane.png");

  // The first note's pop-up opened: its window floats over the view.
  auto& page = dynamic_cast<Core::Page&>(*program.controller->GetDocument()->GetPage(0));
  const auto note = std::dynamic_pointer_cast<Core::MarkupAnnotation>(
      dynamic_cast<Core::AnnotationsManager&>(page.GetAnnotations()).GetMarkups().front());
  auto gui =
      std::dynamic_pointer_cast<Annots::GUIMarkupAnnotation>(program.binding->GetAnnotationManagers().Find(note.get()));
  ASSERT_NE(gui, nullptr);
  // A fixed author and time: the strip shows them.
  Core::Annotation::SetClock([] { return Core::PDFDate("D:20250102030405Z"); });
  note->SetAuthor(L"Reviewer");
  Core::Annotation::SetClock({});
  gui->TogglePopupWindow();
  Annots::PopupWindow* window = program.binding->GetNoteWindows()->WindowOf(gui.get());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return window->Window().IsVisible(); }));
  KeloTest::ExpectMatchesReference(SettledGrab(window->Window()), data / "note_window.png");

  // Typed as a user types: focus in the note, keys from the X server.
  window->Window().FocusEdit();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return window->Window().IsActive(); }, 10s));
  XdotoolDriver::Xdo({"type", "--delay", "20", " typed"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return note->GetContents().find(L" typed") != std::wstring::npos; }, 10s));
  const auto saved = program.scratch / "typed.pdf";
  ASSERT_TRUE(program.controller->SaveToPath(saved, true));
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const KeloTest::Json report = KeloTest::QpdfObjectsReport(saved);
  const std::string expected = "u:Insert Abstract here typed";
  bool found = false;
  for (const auto& [key, object] : report.items())
    if (object.contains("value") && object["value"].is_object() && object["value"].contains("/Contents") &&
        object["value"]["/Contents"] == expected)
      found = true;
  EXPECT_TRUE(found) << "no /Contents " << expected;
}

}  // namespace
}  // namespace comments_pane_xvfb_test
