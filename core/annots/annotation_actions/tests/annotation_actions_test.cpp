// The undoable move, add, delete and widget-order steps, through the document's history.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotation_actions/annotation_deleted_flag_action.h"
#include "core/annots/annotation_actions/move_annotation_action.h"
#include "core/annots/annotation_actions/widget_tab_order_action.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/tests/annotation_documents.h"
#include "core/document/history/action_history.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace annotation_actions_test {
namespace {

// Each action is built after the change it records: the annotation already holds `after`, and only
// the rectangle from before is passed in. That is why each case sets `after` first and then goes
// back before it goes forward.
TEST(AnnotationActionsTest, MovesReportTheirLocationsAndAMoveInPlaceChangesNothing) {
  struct Case {
    const char* what;
    Math::Rectangle before;
    Math::Rectangle after;
  };
  const Case cases[] = {
      {"moved", Math::Rectangle(0, 10, 10, 0), Math::Rectangle(20, 40, 40, 20)},
      {"in place", Math::Rectangle(0, 10, 10, 0), Math::Rectangle(0, 10, 10, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto annotation = std::make_shared<Annotation>(nullptr, Annotation::kOther);
    annotation->SetRect(c.after);
    // SetRect has just set the modified mark; it is cleared so that the check after Revert sees
    // only what the action did.
    annotation->SetModified(false);
    CMove_Annotation_Action move(1, 3, annotation, c.before);
    move.Revert(nullptr);
    EXPECT_EQ(annotation->GetRect(), c.before);
    // SetRect marks the annotation even for an equal rectangle, so the in-place case passes only
    // if the action leaves the mark alone when nothing moves.
    EXPECT_EQ(annotation->IsModified(), c.before != c.after);
    move.Apply(nullptr);
    EXPECT_EQ(annotation->GetRect(), c.after);
    // The page of the revert location is the second constructor argument, here 3. The points are
    // the centres: (5, 5) before and (30, 30) after for the moved case.
    const ActionLocation revert = move.GetRevertLocation(), apply = move.GetApplyLocation();
    EXPECT_EQ(revert.page, 3);
    EXPECT_EQ(revert.point, c.before.GetCenter());
    EXPECT_EQ(apply.point, c.after.GetCenter());
  }
}

TEST(AnnotationActionsTest, AddAndDeleteSwitchTheMarkAndCallBackAfterwards) {
  auto annotation = std::make_shared<Annotation>(nullptr, Annotation::kOther);
  annotation->SetRect(Math::Rectangle(0, 10, 20, 0));
  // Each callback records the deleted mark as it stands at that moment, so the expected sequence
  // holds only if the mark is switched before the callback runs.
  std::vector<bool> seen;
  CAdd_Annotation_Action add(0, 1, annotation, [&] { seen.push_back(annotation->IsDeleted()); });
  CDelete_Annotation_Action remove(0, 1, annotation, [&] { seen.push_back(annotation->IsDeleted()); });
  add.Revert(nullptr);
  add.Apply(nullptr);
  remove.Apply(nullptr);
  remove.Revert(nullptr);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
  // Both ways lead to the centre of the rectangle: x from 0 to 20 gives 10, y from 0 to 10 gives
  // 5.
  EXPECT_EQ(remove.GetApplyLocation().point, Math::Point(10, 5));
  EXPECT_EQ(remove.GetRevertLocation().point, Math::Point(10, 5));
  // The callback is optional; without one the mark is still switched.
  CDelete_Annotation_Action withoutCallback(0, 1, annotation);
  withoutCallback.Apply(nullptr);
  EXPECT_TRUE(annotation->IsDeleted());
}

TEST(AnnotationActionsTest, WidgetOrderGoesThroughThePagesManager) {
  KeloTest::ScratchFolder folder;
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [10 0 R 11 0 R] >>");
  pdf.AddObject(10, "<< /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>");
  pdf.AddObject(11, "<< /Type /Annot /Subtype /Widget /Rect [30 30 50 40] >>");
  pdf.AddXrefSection("/Size 12 /Root 1 0 R");
  auto document = ::AnnotationTest::OpenBytes(folder / "widgets.pdf", pdf.Bytes());
  ASSERT_TRUE(document);
  // The lists hold shared pointers, so these widgets stay alive through the unload below.
  const AnnotationsManager::List old = ::AnnotationTest::ManagerOf(*document, 0).GetWidgets();
  const AnnotationsManager::List reversed = {old[1], old[0]};
  EXPECT_THROW(WidgetTabOrderAction(0, {}, old), std::invalid_argument);
  // The page is unloaded: the action reads its annotations first.
  ::AnnotationTest::PageOf(*document, 0).Unload(true);
  auto action = std::make_unique<WidgetTabOrderAction>(0, reversed, old);
  // The two rectangles together span 0 to 50 across and 0 to 40 up, which puts the centre at (25,
  // 20).
  EXPECT_EQ(action->GetApplyLocation().point, Math::Point(25, 20));
  action->Apply(document.get());
  AnnotationsManager& manager = ::AnnotationTest::ManagerOf(*document, 0);
  // Shared pointers compare by address, so the manager has to hold the very same widget objects,
  // not equal copies.
  EXPECT_EQ(manager.GetWidgets(), reversed);
  EXPECT_TRUE(manager.IsModified());
  action->Revert(document.get());
  EXPECT_EQ(manager.GetWidgets(), old);
}

}  // namespace
}  // namespace annotation_actions_test
}  // namespace Core
