// The annotation edits on a real document: an edit made already is recorded as one undo step that
// undoes and redoes it, and the views of the owner's document hear once that their annotations
// changed; a step recorded while the owner has no loaded document, or without an owner, tells
// nobody.

#include "main/document/edits/annotation_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/document/history/action_history.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "main/annots/popup_notes/popup_note_text_action.h"
#include "main/document/edits/document_events.h"
#include "main/document/edits/edited_document.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace annotation_edits_test {
namespace {

// One page with one note, its text "Café".
std::string OneNote() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  pdf.AddObject(4, "<< /Type /Annot /Subtype /Text /Rect [10 150 30 170] /T (Ann) /Contents (Caf\\351) >>");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

// The document's controller as far as the edits see it: it tells its observers, as the program's
// controller tells its views.
class ObservedOwner : public Documents::Edits::EditedDocument {
 public:
  explicit ObservedOwner(Core::Document* document) : document_(document) {}

  Core::Document* GetEditedDocument() override { return document_; }
  void ClearSelections() override {}
  void NotifyPagesChanged(bool annotationsDropped) override {
    events.FirePagesChanged(Documents::Edits::PagesChangedEvent(document_, annotationsDropped));
  }
  void NotifyAnnotationsChanged(bool dropped) override {
    events.FireAnnotationsChanged(Documents::Edits::AnnotationsChangedEvent(document_, dropped));
  }
  std::function<void()> AnnotationsRefresh(bool) override { return {}; }
  void RunWithProgress(ObserverGUI::ProgressModel&, ObserverGUI::Future&, const std::wstring&,
                       const std::function<void()>& job) override {
    job();
  }

  Documents::Edits::DocumentEvents events;

 private:
  Core::Document* document_;
};

class HeardChanges : public Documents::Edits::DocumentObserver {
 public:
  void OnPagesChanged(const Documents::Edits::PagesChangedEvent&) override { heard.push_back("pages"); }
  void OnAnnotationsChanged(const Documents::Edits::AnnotationsChangedEvent& event) override {
    heard.push_back(event.dropped ? "annotations, dropped" : "annotations");
  }
  std::vector<std::string> heard;
};

std::shared_ptr<Core::MarkupAnnotation> TheNote(Core::Document& document) {
  auto* page = dynamic_cast<Core::Page*>(document.GetPage(0));
  if (!page) return nullptr;
  page->LoadAnnotations();
  const auto* annotations = dynamic_cast<const Core::AnnotationsManager*>(&page->GetAnnotations());
  if (!annotations || annotations->GetMarkups().empty()) return nullptr;
  return std::dynamic_pointer_cast<Core::MarkupAnnotation>(annotations->GetMarkups().front());
}

TEST(AnnotationEditsTest, AnEditIsOneStepThatTheOwnersViewsHearOfOnce) {
  enum class Owner { kOfTheDocument, kNotLoaded, kNone };
  struct Row {
    const char* name;
    Owner owner;
    std::vector<std::string> heard;
  };
  const Row rows[] = {
      {"the owner of the document", Owner::kOfTheDocument, {"annotations"}},
      // Its views show no document yet.
      {"an owner whose document has not loaded", Owner::kNotLoaded, {}},
      {"no owner", Owner::kNone, {}},
  };
  const KeloTest::ScratchFolder folder;
  const auto path = folder / "Заметки Café.pdf";
  KeloTest::WriteFile(path, OneNote());
  const std::wstring typed = L"Документы: café, 注释 ✓";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KeloTest::OpenDocument document(Core::EngineServices());
    ASSERT_TRUE(document.Load(path));
    const auto note = TheNote(document);
    ASSERT_TRUE(note);
    ASSERT_EQ(note->GetContents(), L"Café");

    ObservedOwner owner(row.owner == Owner::kOfTheDocument ? &document : nullptr);
    HeardChanges view;
    owner.events.AddObserver(&view);
    const Documents::Edits::AnnotationEdits edits =
        row.owner == Owner::kNone ? Documents::Edits::AnnotationEdits() : Documents::Edits::AnnotationEdits(owner);

    // The note window changed the text, then hands over its step.
    const Annots::PopupNoteTextAction::State before{note->GetContents(), note->GetAuthor(), Core::PDFDate()};
    note->SetContents(typed);
    const Annots::PopupNoteTextAction::State after{typed, note->GetAuthor(), Core::PDFDate()};
    Core::ActionHistory& history = document.GetActionHistory();
    const int steps = history.GetLast();
    EXPECT_TRUE(edits.Record(document, std::make_unique<Annots::PopupNoteTextAction>(0, note, before, after)));
    EXPECT_EQ(history.GetLast(), steps + 1);
    EXPECT_EQ(note->GetContents(), typed);
    EXPECT_EQ(view.heard, row.heard);

    history.Undo(&document);
    EXPECT_EQ(note->GetContents(), L"Café");
    history.Redo(&document);
    EXPECT_EQ(note->GetContents(), typed);
    // Undo and redo are told by whoever steps the history, not again by the edits.
    EXPECT_EQ(view.heard, row.heard);
    owner.events.RemoveObserver(&view);
  }
}

TEST(AnnotationEditsTest, NoStepRecordsNothingAndTellsNobody) {
  const KeloTest::ScratchFolder folder;
  const auto path = folder / "note.pdf";
  KeloTest::WriteFile(path, OneNote());
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(path));
  ObservedOwner owner(&document);
  HeardChanges view;
  owner.events.AddObserver(&view);
  const int steps = document.GetActionHistory().GetLast();
  EXPECT_FALSE(Documents::Edits::AnnotationEdits(owner).Record(document, nullptr));
  EXPECT_EQ(document.GetActionHistory().GetLast(), steps);
  EXPECT_TRUE(view.heard.empty());
  owner.events.RemoveObserver(&view);
}

}  // namespace
}  // namespace annotation_edits_test
