// A square added to a page as the view adds one (page marked changed, an add step), saved, undone
// and saved, redone and saved: qpdf reads the page's /Annots of each file. The save writes the
// changed page's content and lets it go again; the annotation the step holds must stay the page's.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotation_actions/annotation_deleted_flag_action.h"
#include "core/annots/annotations/tests/annotation_documents.h"
#include "core/annots/shapes/square_annotation.h"
#include "core/document/history/action_history.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/save_fault.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace added_annotation_save_oracle_test {
namespace {

std::string FixturePdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << >> >>");
  pdf.AddStream(4, "", "0 0 1 rg 50 50 100 100 re f");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

// The subtypes of the first page's annotations as qpdf reads the file.
std::vector<std::string> Subtypes(const std::filesystem::path& pdf) {
  std::vector<std::string> found;
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(pdf);
  if (objects.is_null()) {
    ADD_FAILURE() << "qpdf cannot read " << pdf;
    return found;
  }
  const auto value = [&](const KeloTest::Json& item) -> KeloTest::Json {
    if (item.is_string() && objects.contains("obj:" + item.get<std::string>()))
      return objects["obj:" + item.get<std::string>()]["value"];
    return item;
  };
  const KeloTest::Json trailer = objects["trailer"]["value"];
  const KeloTest::Json kids = value(value(value(trailer["/Root"])["/Pages"])["/Kids"]);
  const KeloTest::Json page = value(kids[0]);
  if (!page.contains("/Annots")) return found;
  for (const auto& entry : value(page["/Annots"])) {
    const KeloTest::Json annotation = value(entry);
    if (annotation.value("/Subtype", "") != "/Popup") found.push_back(annotation.value("/Subtype", ""));
  }
  return found;
}

class AddedAnnotationSaveOracleTest : public ::testing::Test {
 protected:
  // A fresh document with its new square.
  void Open() {
    square_.reset();
    document_.reset();
    document_ = AnnotationTest::OpenBytes(folder_ / "page.pdf", FixturePdf());
    ASSERT_TRUE(document_);
    // The view reads the annotations of the page it shows; the page's content is not loaded.
    AnnotationsManager& manager = AnnotationTest::ManagerOf(*document_, 0);
    ASSERT_FALSE(AnnotationTest::PageOf(*document_, 0).IsLoaded());
    square_ = SquareAnnotation::CreateSquare(document_->GetRepository().get());
    square_->SetRect(Math::Rectangle(200, 400, 300, 300));
    manager.AddMarkup(square_);
    AnnotationTest::PageOf(*document_, 0).SetModified(true);
  }

  std::filesystem::path Saved(const std::string& name, bool copy) {
    const auto path = folder_ / name;
    SaveContext context;
    const std::uint32_t result = copy ? document_->SaveTo(path, false, context) : document_->Save(path, false, context);
    EXPECT_EQ(result, Document::kSaved) << document_->GetLastSaveError();
    EXPECT_TRUE(KeloTest::QpdfCheck(path));
    return path;
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::shared_ptr<SquareAnnotation> square_;
};

TEST_F(AddedAnnotationSaveOracleTest, UndoAndRedoAfterASaveReachTheNextSave) {
  KELO_REQUIRE_TOOL("qpdf");
  const std::vector<std::string> one = {"/Square"};
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "saved as a copy" : "saved in place");
    Open();
    ASSERT_TRUE(square_);
    // A save clears the history: the step is held as the view's history held it before.
    CAdd_Annotation_Action add(1, 0, square_);
    const std::string prefix = copy ? "copy-" : "own-";
    EXPECT_EQ(Subtypes(Saved(prefix + "added.pdf", copy)), one);
    add.Revert(document_.get());
    EXPECT_TRUE(Subtypes(Saved(prefix + "undone.pdf", copy)).empty());
    add.Apply(document_.get());
    EXPECT_EQ(Subtypes(Saved(prefix + "redone.pdf", copy)), one);
  }
}

TEST_F(AddedAnnotationSaveOracleTest, StepsAFailedSaveKeptUndoAndRedoInTheNextSave) {
  KELO_REQUIRE_TOOL("qpdf");
  struct Case {
    const char* what;
    bool redo;  // after the undo and a second refused save
    std::vector<std::string> subtypes;
  };
  const Case cases[] = {{"undone", false, {}}, {"undone and redone", true, {"/Square"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    ASSERT_TRUE(square_);
    ActionHistory& history = document_->GetActionHistory();
    history.Push(std::make_unique<CAdd_Annotation_Action>(1, 0, square_));
    const auto refuse = [&] {
      const KeloTest::SaveFault refused(KeloTest::SaveFault::Rename);
      SaveContext context;
      EXPECT_NE(document_->Save(folder_ / "refused.pdf", false, context), Document::kSaved);
    };
    refuse();
    ASSERT_TRUE(history.CanUndo()) << "a failed save keeps the history";
    // And the page's mark, so that no one lets the page go with what the steps point into.
    EXPECT_TRUE(AnnotationTest::PageOf(*document_, 0).IsModified());
    history.Undo(document_.get());
    if (c.redo) {
      refuse();
      history.Redo(document_.get());
    }
    EXPECT_EQ(Subtypes(Saved(std::string(c.redo ? "redone" : "undone") + ".pdf", false)), c.subtypes);
  }
}

}  // namespace
}  // namespace added_annotation_save_oracle_test
}  // namespace Core
