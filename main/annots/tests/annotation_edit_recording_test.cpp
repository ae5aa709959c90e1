// Every edit of an annotation on screen hands its one undo step to the view's host, which records
// it (and, in the program, has every view of the document told): moved or resized by its
// transformer, a line's end pulled, added, deleted with its thread, its pop-up opened. An edit
// that changes nothing hands over nothing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/annots/markup/text_annotation.h"
#include "core/document/history/action_history.h"
#include "core/objects/model/pdf_date.h"
#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/annots/tests/annots_fixture.h"
#include "main/annots/transformers/annotation_transformer.h"
#include "main/annots/transformers/polyline_annotations_transformer.h"

namespace annotation_edit_recording_test {
namespace {

// Left, top, right, bottom with y growing upwards, as in the /MediaBox of Shapes().
const Math::Rectangle kPageBox(0, 792, 612, 0);

// A note with its pop-up, a reply to it, a square and a line from (100, 400) to (200, 450).
std::string Shapes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 12 0 R 17 0 R 21 0 R] >>");
  pdf.AddObject(10,
                "<< /Type /Annot /Subtype /Text /Rect [100 700 120 720] /Popup 11 0 R /NM (A) /Contents (Caf\\351) >>");
  pdf.AddObject(11, "<< /Type /Annot /Subtype /Popup /Rect [200 600 380 720] /Parent 10 0 R /Open false >>");
  // /IRT without /RT makes this a reply, so deleting A has to take B along in the same step.
  pdf.AddObject(12, "<< /Type /Annot /Subtype /Text /Rect [130 700 150 720] /IRT 10 0 R /NM (B) >>");
  pdf.AddObject(17, "<< /Type /Annot /Subtype /Square /Rect [400 100 500 200] /C [1 0 0] /NM (S) >>");
  pdf.AddObject(21, "<< /Type /Annot /Subtype /Line /Rect [95 395 205 455] /L [100 400 200 450] /C [0 0 1] /NM (N) >>");
  pdf.AddXrefSection("/Size 22 /Root 1 0 R");
  return pdf.Bytes();
}

// Needs s.Build() first, since the GUI object comes from the managers. The matrix doubles the
// scale and turns y over: page point (450, 150) lands at (900, 1584 - 300) = (900, 1284).
template <typename T>
std::unique_ptr<T> Over(AnnotsTest::AnnotatedView& s, const std::string& name) {
  auto transformer = std::make_unique<T>(0, s.managers.Find(s.CoreOf(0, name).get()));
  transformer->SetViewMatrix(Math::Matrix(2, 0, 0, -2, 0, 1584));
  transformer->SetActive(true);
  transformer->RebuildAnchors();
  return transformer;
}

void DragBy(Tools::Transformer& transformer, const Math::Point& from, float dx, float dy) {
  // A miss ends only this helper, and the row still goes on to its counts. Without the check, the
  // row that expects 0 steps could pass on a press that hit nothing.
  ASSERT_NE(transformer.HitTest(from), Tools::kNoHit);
  transformer.BeginDrag(from, true);
  const Math::Point to(from.x + dx, from.y + dy);
  transformer.Drag(to);
  transformer.EndDrag(to, kPageBox);
}

TEST(AnnotationEditRecordingTest, EachEditHandsOneStepToTheHost) {
  struct Row {
    const char* name;
    std::function<void(AnnotsTest::AnnotatedView&)> edit;
    int steps;
  };
  const Row rows[] = {
      {"a square moved",
       [](auto& s) {
         DragBy(*Over<Annots::ShapeAnnotationsTransformer>(s, "S"), {450, 150}, 20, 5);
       },
       1},
      {"a square resized by its corner",
       [](auto& s) {
         // (500, 200) is the square's top right corner; pulling it to (500, 150) halves the height
         // from 100 to 50.
         DragBy(*Over<Annots::ShapeAnnotationsTransformer>(s, "S"), {500, 200}, 0, -50);
       },
       1},
      {"a line's end pulled",
       [](auto& s) {
         DragBy(*Over<Annots::PolylineAnnotationsTransformer>(s, "N"), {200, 450}, 30, -60);
       },
       1},
      {"a line moved whole",
       [](auto& s) {
         // (150, 425) is the middle of the line, away from both ends, so the press takes the whole
         // line and not an end.
         DragBy(*Over<Annots::PolylineAnnotationsTransformer>(s, "N"), {150, 425}, 5, 5);
       },
       1},
      {"a square pressed and let go where it was",
       [](auto& s) {
         // Press, move and release still run, all at one point, so a step made for the gesture
         // alone would show up in the counts.
         DragBy(*Over<Annots::ShapeAnnotationsTransformer>(s, "S"), {450, 150}, 0, 0);
       },
       0},
      {"a note deleted with its reply", [](auto& s) { ASSERT_TRUE(s.managers.text->Delete(s.Gui(0, "A"))); }, 1},
      {"a note added",
       [](auto& s) {
         auto note = std::make_shared<Core::TextAnnotation>(
             Math::Rectangle(300, 300, 320, 280), L"Заметка, café", "new", Core::PDFDate(), L"Анна",
             s.document.GetRepository().get(), s.document.GetPredefinedAppStreamsMan());
         ASSERT_TRUE(s.managers.text->AddNew(note, 0, s.view));
       },
       1},
      {"a note's pop-up opened",
       [](auto& s) {
         // The cast gives null both for a missing note and for another type. The file says /Open
         // false, so one toggle opens the pop-up.
         auto* note = dynamic_cast<Annots::GUIMarkupAnnotation*>(s.Gui(0, "A"));
         ASSERT_NE(note, nullptr);
         note->TogglePopupWindow();
       },
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh document and host for each row keep one edit's steps out of the next row's counts.
    AnnotsTest::AnnotatedView s(Shapes());
    ASSERT_TRUE(s.loaded);
    s.Build();
    // Taken after loading and Build(), so the difference below holds the edit's steps alone.
    const int steps = s.document.GetActionHistory().GetLast();
    row.edit(s);
    EXPECT_EQ(s.host->recordedEdits, row.steps);
    // The host's count alone would miss a step that never reached the history, or one put there
    // without the host.
    EXPECT_EQ(s.document.GetActionHistory().GetLast(), steps + row.steps);
  }
}

}  // namespace
}  // namespace annotation_edit_recording_test
