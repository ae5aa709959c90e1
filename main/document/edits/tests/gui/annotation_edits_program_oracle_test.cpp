// The annotation edits in the program: a note deleted on the document's view is one undo step,
// and every observer of the document (its other windows among them) hears once that the
// annotations changed, through the controller and not by the view calling them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/document/history/action_history.h"
#include "core/page/page/page.h"
#include "main/annots/managers/gui_annotations_manager.h"
#include "main/document/edits/document_observer.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/view/window/document_view.h"
#include "testing/pdf_builder.h"
#include "testing/whole_file.h"

namespace annotation_edits_program_oracle_test {
namespace {

class HeardChanges : public Documents::Edits::DocumentObserver {
 public:
  void OnPagesChanged(const Documents::Edits::PagesChangedEvent&) override { heard.push_back("pages"); }
  void OnAnnotationsChanged(const Documents::Edits::AnnotationsChangedEvent& event) override {
    heard.push_back(event.dropped ? "annotations, dropped" : "annotations");
  }
  std::vector<std::string> heard;
};

TEST(AnnotationEditsProgramOracleTest, ADeletedNoteIsOneStepEveryObserverHearsOf) {
  KeloTest::OpenedProgram program;
  const auto pdf = program.scratch / "Заметки Café.pdf";
  KeloTest::PdfBuilder builder;
  builder.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  builder.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  builder.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  builder.AddObject(4, "<< /Type /Annot /Subtype /Text /Rect [10 150 30 170] /T (Ann) /Contents (Caf\\351) >>");
  builder.AddXrefSection("/Size 5 /Root 1 0 R");
  KeloTest::WriteFile(pdf, builder.Bytes());
  ASSERT_TRUE(program.Open(pdf));

  auto* page = dynamic_cast<Core::Page*>(program.document->GetPage(0));
  ASSERT_TRUE(page);
  page->LoadAnnotations();
  const auto* annotations = dynamic_cast<const Core::AnnotationsManager*>(&page->GetAnnotations());
  ASSERT_TRUE(annotations && !annotations->GetMarkups().empty());
  const auto note = annotations->GetMarkups().front();
  auto* notes = dynamic_cast<Annots::GUIAnnotationsManager*>(
      &program.binding->GetView().GetAnnotationManager(View::GUIAnnotationsManager::kText));
  ASSERT_TRUE(notes);
  const auto shown = notes->FindByCoreAnnotation(note.get());
  ASSERT_TRUE(shown) << "the view built no object for the note";

  HeardChanges other;
  program.controller->Events().AddObserver(&other);
  const int steps = program.document->GetActionHistory().GetLast();
  ASSERT_TRUE(notes->Delete(shown.get()));
  EXPECT_TRUE(note->IsDeleted());
  EXPECT_EQ(program.document->GetActionHistory().GetLast(), steps + 1);
  EXPECT_EQ(other.heard, (std::vector<std::string>{"annotations"}));

  program.binding->Undo();
  EXPECT_FALSE(note->IsDeleted());
  program.controller->Events().RemoveObserver(&other);
}

}  // namespace
}  // namespace annotation_edits_program_oracle_test
