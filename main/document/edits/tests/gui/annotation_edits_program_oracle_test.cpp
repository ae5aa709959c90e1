// The annotation edits in the program: a note deleted on the document's view or from the comments
// list, or its pop-up opened, is one undo step, and every observer of the document (its other
// windows among them) hears once that the annotations changed, through the controller and not by
// the caller telling it; undone, the note is as it was.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/annots/markup/popup_annotation.h"
#include "core/document/history/action_history.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/annots/managers/gui_annotations_manager.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/document/edits/document_observer.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/lists/comments_list_view.h"
#include "main/panes/lists/pane_manager.h"
#include "testing/pdf_builder.h"
#include "testing/whole_file.h"

namespace annotation_edits_program_oracle_test {
namespace {

// Writes each notification down as a string in order of arrival, so one comparison of the whole
// list checks kind, number and order. Page events are kept too: one that came with an edit of a
// note would make the comparison fail.
class HeardChanges : public Documents::Edits::DocumentObserver {
 public:
  void OnPagesChanged(const Documents::Edits::PagesChangedEvent&) override { heard.push_back("pages"); }
  void OnAnnotationsChanged(const Documents::Edits::AnnotationsChangedEvent& event) override {
    heard.push_back(event.dropped ? "annotations, dropped" : "annotations");
  }
  std::vector<std::string> heard;
};

// One page with one note, its text "Café".
std::string OneNote() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  // The doubled backslash puts the octal escape \351 into the PDF string, which is byte 0xE9, the
  // é of "Café". The note names no pop-up of its own.
  pdf.AddObject(4, "<< /Type /Annot /Subtype /Text /Rect [10 150 30 170] /T (Ann) /Contents (Caf\\351) >>");
  // The size is one more than the highest object number: objects 1 to 4 and the free entry 0 make
  // 5.
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(AnnotationEditsProgramOracleTest, AnEditOfANoteIsOneStepEveryObserverHearsOf) {
  using Shown = std::shared_ptr<Annots::GUIMarkupAnnotation>;
  struct Row {
    const char* name;
    // An ASSERT that fails in one of these lambdas leaves only the lambda. The checks after the
    // call still run, and the one on the changed note then fails too.
    std::function<void(KeloTest::OpenedProgram&, const Shown&)> edit;
    // What the edit and its undo change: the note deleted, or its pop-up open.
    std::function<bool(const Core::MarkupAnnotation&)> changed;
  };
  const auto deleted = [](const Core::MarkupAnnotation& note) { return note.IsDeleted(); };
  const Row rows[] = {
      {"deleted on the view",
       [](KeloTest::OpenedProgram& program, const Shown& shown) {
         auto* notes = dynamic_cast<Annots::GUIAnnotationsManager*>(
             &program.binding->GetView().GetAnnotationManager(View::GUIAnnotationsManager::kText));
         ASSERT_TRUE(notes);
         ASSERT_TRUE(notes->Delete(shown.get()));
       },
       deleted},
      {"deleted from the comments list",
       [](KeloTest::OpenedProgram& program, const Shown&) {
         ASSERT_TRUE(program.Frame().GetPaneManager()->ShowPane(Panes::PaneManager::kComments, true));
         auto pane = std::dynamic_pointer_cast<Panes::CommentsListView>(program.controller->GetCommentsListView());
         ASSERT_NE(pane, nullptr);
         // The row is found by its page and not by the note. As the page holds a single note, the
         // deletion must still come out as one step and one notification.
         pane->SelectRow(pane->RowOfPage(0));
         pane->DeleteSelected();
       },
       deleted},
      {"its pop-up opened", [](KeloTest::OpenedProgram&, const Shown& shown) { shown->TogglePopupWindow(); },
       [](const Core::MarkupAnnotation& note) { return note.GetPopup() && note.GetPopup()->IsOpen(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new program for every row, so that no history, document or observer is carried over from
    // the row before.
    KeloTest::OpenedProgram program;
    const auto pdf = program.scratch / "Заметки Café.pdf";
    KeloTest::WriteFile(pdf, OneNote());
    ASSERT_TRUE(program.Open(pdf));
    program.Frame().Window().Resize(1000, 700);
    program.Frame().Window().Show();

    auto& page = dynamic_cast<Core::Page&>(*program.document->GetPage(0));
    // The annotations must be loaded before the markups are asked for, or the list could not be
    // relied on to hold the note.
    page.LoadAnnotations();
    const auto& markups = dynamic_cast<Core::AnnotationsManager&>(page.GetAnnotations()).GetMarkups();
    ASSERT_FALSE(markups.empty());
    // Sharing ownership keeps the note readable after its deletion, when the checks still ask it
    // for its state and contents.
    const auto note = std::dynamic_pointer_cast<Core::MarkupAnnotation>(markups.front());
    ASSERT_TRUE(note);
    ASSERT_EQ(note->GetContents(), L"Café");
    const auto shown = std::dynamic_pointer_cast<Annots::GUIMarkupAnnotation>(
        program.binding->GetAnnotationManagers().Find(note.get()));
    ASSERT_TRUE(shown) << "the view built no object for the note";
    // If this held already, the same check after the edit would prove nothing.
    ASSERT_FALSE(row.changed(*note));

    HeardChanges other;
    // Added only now, so what opening the file and loading the annotations may tell is not heard.
    // The observer lives on the stack and has to be removed before this pass ends; the checks in
    // between are EXPECTs, which do not leave the test early.
    program.controller->Events().AddObserver(&other);
    // The index of the newest step, -1 on an empty history. Only the difference counts: from -1 a
    // single step leads to 0.
    const int steps = program.document->GetActionHistory().GetLast();
    row.edit(program, shown);
    EXPECT_TRUE(row.changed(*note));
    EXPECT_EQ(program.document->GetActionHistory().GetLast(), steps + 1);
    EXPECT_EQ(other.heard, (std::vector<std::string>{"annotations"}));

    program.binding->Undo();
    EXPECT_FALSE(row.changed(*note));
    EXPECT_EQ(note->GetContents(), L"Café");
    program.controller->Events().RemoveObserver(&other);
  }
}

}  // namespace
}  // namespace annotation_edits_program_oracle_test
