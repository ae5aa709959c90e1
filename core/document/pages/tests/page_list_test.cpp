// Page-list operations and the page actions on a six-page document built in the test: two nodes
// of three pages under the root, each page showing its number, and a seventh page dictionary
// outside the tree for insertion. The tree's leaves must always be in the list's order.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/document/pages/delete_page_action.h"
#include "core/document/pages/move_page_action.h"
#include "core/document/pages/page_size_action.h"
#include "core/document/pages/rotate_page_action.h"
#include "core/document/pages/tests/six_pages.h"
#include "core/document/pages/update_page_action.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace page_list_test {
namespace {

namespace fs = std::filesystem;
using KeloTest::OpenDocument;

class PageListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = scratch_.Path() / "six.pdf";
    KeloTest::WriteFile(path_, SixPages::Build());
    ASSERT_TRUE(document_.Load(path_));
    connection_ = document_.ConnectPagesChanged([this] { ++signals_; });
  }

  // The page numbers in list order; the tree's leaves must be in the same order.
  std::string Order() {
    const std::string list = SixPages::ListOrder(document_);
    EXPECT_EQ(SixPages::TreeOrder(document_), list) << "tree and list out of step";
    return list;
  }
  PDFPageNode& Root() { return *document_.GetPageTree()->GetRootNode(); }

  KeloTest::ScratchFolder scratch_;
  fs::path path_;
  OpenDocument document_;
  boost::signals2::scoped_connection connection_;
  int signals_ = 0;
};

TEST_F(PageListTest, MovePageLandsRightAfterThePageAtTheTarget) {
  struct Case {
    int from;
    int to;
    const char* order;
    bool changes;  // raises the signal and marks the page modified
  };
  const Case cases[] = {
      {2, 5, "124563", true},  // forward: ends at 5
      {5, 2, "123645", true},  // backward: ends at 3
      {1, -1, "213456", true}, {5, -1, "612345", true}, {0, -1, "123456", true},
      {0, 5, "234561", true},  {2, 3, "124356", true},  // across the two nodes
      {3, 3, "123456", false}, {6, 1, "123456", false}, {-1, 1, "123456", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    ASSERT_TRUE(document_.Load(path_));
    signals_ = 0;
    IDocumentPage* moved = document_.GetPage(c.from);
    document_.MovePage(c.from, c.to);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(signals_, c.changes ? 1 : 0);
    if (moved) {
      EXPECT_EQ(moved->IsModified(), c.changes);
    }
  }
}

TEST_F(PageListTest, IndicesOutsideTheListAreRefusedBeforeAnythingChanges) {
  const PDFObjectReference seventh(SixPages::kSpareObject, 0);
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"delete at the count", [&] { document_.DeletePage(6); }},
      {"delete before the first", [&] { document_.DeletePage(-1); }},
      {"move to past the end", [&] { document_.MovePage(1, 6); }},
      {"move to below -1", [&] { document_.MovePage(1, -2); }},
      {"insert new past the end", [&] { document_.InsertNewPage(seventh, 6); }},
      {"insert new below -1", [&] { document_.InsertNewPage(seventh, -2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    signals_ = 0;
    EXPECT_THROW(c.call(), std::out_of_range);
    EXPECT_EQ(Order(), "123456");
    EXPECT_EQ(signals_, 0);
    EXPECT_EQ(Root().GetKidCount(), 2u);
  }
}

TEST_F(PageListTest, DeletingEveryPageOfANodeRemovesTheNodeAndReinsertingRestoresTheList) {
  std::vector<DetachedPage> removed;
  for (int i = 0; i < 3; ++i) removed.push_back(document_.DeletePage(0));
  EXPECT_EQ(Order(), "456");
  EXPECT_EQ(Root().GetKidCount(), 1u);
  EXPECT_EQ(signals_, 3);
  // Back in reverse order, each first again: the first node is gone, so they go into the other
  // one, and their leaves are written anew with their new parent.
  for (int i = 2; i >= 0; --i) document_.InsertPage(std::move(removed[static_cast<std::size_t>(i)]), -1);
  EXPECT_EQ(Order(), "123456");
  EXPECT_TRUE(document_.GetPage(0)->IsModified());
  EXPECT_THROW(document_.InsertPage(DetachedPage{}, 0), std::invalid_argument);
}

TEST_F(PageListTest, ReinsertingIntoTheSameNodeLeavesTheModifiedMarkAlone) {
  DetachedPage page = document_.DeletePage(1);
  EXPECT_EQ(Order(), "13456");
  document_.InsertPage(std::move(page), 0);
  EXPECT_EQ(Order(), "123456");
  EXPECT_FALSE(document_.GetPage(1)->IsModified());
}

TEST_F(PageListTest, InsertNewPageGoesIntoTheNodeOfThePageBefore) {
  const PDFObjectReference seventh(SixPages::kSpareObject, 0);
  struct Case {
    int index;
    const char* order;
    std::size_t firstNodeKids;
  };
  // After the last page of the first node: at the end of that node, not into the next one.
  const Case cases[] = {{-1,
                         "712345"
                         "6",
                         4},
                        {2, "1237456", 4},
                        {5, "1234567", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ASSERT_TRUE(document_.Load(path_));
    signals_ = 0;
    document_.InsertNewPage(seventh, c.index);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(static_cast<PDFPageNode*>(Root().GetKid(0))->GetKidCount(), c.firstNodeKids);
    EXPECT_TRUE(document_.GetPage(c.index + 1)->IsModified());
    EXPECT_EQ(signals_, 1);
  }
}

TEST_F(PageListTest, InsertNewPageCompletesWhatNeitherPageNorNodeSets) {
  // The spare page sets no boxes, resources or rotation, and neither does its node; the root's
  // MediaBox reaches it only through the node, which the file's first node does not copy here.
  InheritedPageAttributes inherited;
  inherited.resources = std::make_shared<PDFObjectReference>(SixPages::kResourcesObject, 0);
  inherited.mediaBox = Math::Rectangle(0.0f, 400.0f, 300.0f, 0.0f);
  inherited.cropBox = Math::Rectangle(10.0f, 390.0f, 290.0f, 10.0f);
  inherited.rotate = 270;
  document_.InsertNewPage(PDFObjectReference(SixPages::kSpareObject, 0), 3, &inherited);
  PdfPage& leaf = document_.GetPage(4)->GetLeaf();
  EXPECT_EQ(leaf.GetRotate(), 270);
  ASSERT_NE(leaf.GetResources(), nullptr);
  EXPECT_EQ(leaf.GetResources()->GetReference()->GetNumber(), SixPages::kResourcesObject);
  // The second node has its own MediaBox (the root's is not inherited), so the page keeps it.
  EXPECT_EQ(leaf.GetMediaBox().GetWidth(), 612.0f);

  inherited.rotate = -1;
  document_.InsertNewPage(PDFObjectReference(SixPages::kSpareObject, 0), 0, &inherited);
  PdfPage& first = document_.GetPage(1)->GetLeaf();
  // The first node has no MediaBox: the record's, and the CropBox follows it, not the record's.
  EXPECT_EQ(first.GetMediaBox().GetWidth(), 300.0f);
  EXPECT_EQ(first.GetCropBox().GetWidth(), 300.0f);
  EXPECT_EQ(first.GetCropBox().GetHeight(), 400.0f);
  EXPECT_EQ(first.GetTrimBox().GetWidth(), 300.0f);
  EXPECT_EQ(first.GetRotate(), 0);
}

TEST_F(PageListTest, InsertNewPageRefusesAReferenceToAnythingButADictionary) {
  try {
    document_.InsertNewPage(PDFObjectReference(SixPages::kFontObject + 100, 0), 0);
    FAIL() << "no error";
  } catch (const CCore_Exception& error) {
    EXPECT_NE(std::string(error.what()).find("Must be a dictionary"), std::string::npos);
  }
  EXPECT_EQ(Order(), "123456");
}

TEST_F(PageListTest, DeleteActionHoldsThePageWhileItIsOut) {
  struct Case {
    int index;
    const char* deleted;
  };
  const Case cases[] = {{0, "23456"}, {5, "12345"}, {3, "12356"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ASSERT_TRUE(document_.Load(path_));
    int refreshed = 0;
    auto owned = std::make_unique<CDelete_Page_Action>(0, c.index, [&refreshed] { ++refreshed; });
    CDelete_Page_Action& action = *owned;
    action.Apply(&document_);
    document_.GetActionHistory().Push(std::move(owned));
    EXPECT_EQ(Order(), c.deleted);
    EXPECT_TRUE(action.HoldsPage());
    document_.GetActionHistory().Undo(&document_);
    EXPECT_EQ(Order(), "123456");
    EXPECT_FALSE(action.HoldsPage());
    document_.GetActionHistory().Redo(&document_);
    EXPECT_EQ(Order(), c.deleted);
    EXPECT_TRUE(action.HoldsPage());
    EXPECT_EQ(refreshed, 3);
    // The history drops the action with the page it holds.
    document_.GetActionHistory().Clear();
    EXPECT_EQ(Order(), c.deleted);
  }
}

TEST_F(PageListTest, MoveActionsUndoAndRedoInAGroup) {
  struct Case {
    int source;
    int target;
    const char* moved;
  };
  const Case cases[] = {{5, 2, "123645"}, {2, 5, "124563"}, {0, -1, "123456"}, {4, -1, "512346"}, {0, 5, "234561"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.source) + " to " + std::to_string(c.target));
    ASSERT_TRUE(document_.Load(path_));
    // The view moves the page itself and records the move with mode 1.
    document_.MovePage(c.source, c.target);
    auto group = std::make_unique<MultipleAction>();
    group->Add(std::make_unique<CMove_Page_Action>(1, c.source, c.target));
    document_.GetActionHistory().Push(std::move(group));
    EXPECT_EQ(Order(), c.moved);
    document_.GetActionHistory().Undo(&document_);
    EXPECT_EQ(Order(), "123456");
    document_.GetActionHistory().Redo(&document_);
    EXPECT_EQ(Order(), c.moved);

    // Mode 0 goes the other way: apply moves back.
    CMove_Page_Action back(0, c.source, c.target);
    back.Apply(&document_);
    EXPECT_EQ(Order(), "123456");
    back.Revert(&document_);
    EXPECT_EQ(Order(), c.moved);
  }
}

TEST_F(PageListTest, PageActionsOnAMissingPageDoNothing) {
  std::unique_ptr<RollableAction> actions[] = {std::make_unique<CRotate_Page_Action>(1, 6, 90),
                                               std::make_unique<PageSizeAction>(6, 100.0f, 100.0f),
                                               std::make_unique<UpdatePageAction>(6)};
  for (auto& action : actions) {
    action->Apply(&document_);
    action->Revert(&document_);
    action->Apply(nullptr);
  }
  for (int i = 0; i < document_.GetPageCount(); ++i) EXPECT_FALSE(document_.GetPage(i)->IsModified());
}

TEST_F(PageListTest, RotationRevertedAndAppliedAgainIsTheFirstApplysAngle) {
  CRotate_Page_Action rotate(1, 0, 90);
  rotate.Apply(&document_);
  EXPECT_EQ(document_.GetPage(0)->GetLeaf().GetRotate(), 90);
  EXPECT_TRUE(document_.GetPage(0)->IsModified());
  // Another rotation done and undone in between.
  CRotate_Page_Action other(1, 0, 180);
  other.Apply(&document_);
  other.Revert(&document_);
  rotate.Revert(&document_);
  EXPECT_EQ(document_.GetPage(0)->GetLeaf().GetRotate(), 0);
  rotate.Apply(&document_);
  EXPECT_EQ(document_.GetPage(0)->GetLeaf().GetRotate(), 90);
  CRotate_Page_Action negative(1, 1, -90);
  negative.Apply(&document_);
  EXPECT_EQ(document_.GetPage(1)->GetLeaf().GetRotate(), 270);
}

TEST_F(PageListTest, PageSizeSetsBothBoxesAndPutsTheOldOnesBack) {
  PdfPage& leaf = document_.GetPage(3)->GetLeaf();
  const Math::Rectangle media = leaf.GetMediaBox();
  const Math::Rectangle crop = leaf.GetCropBox();
  PageSizeAction size(3, 300.0f, 200.0f);
  size.Apply(&document_);
  EXPECT_EQ(leaf.GetMediaBox().GetWidth(), 300.0f);
  EXPECT_EQ(leaf.GetCropBox().GetHeight(), 200.0f);
  EXPECT_EQ(size.GetApplyLocation().point.x, 150.0f);
  EXPECT_EQ(size.GetRevertLocation().point.y, media.GetHeight() / 2.0f);
  size.Revert(&document_);
  EXPECT_TRUE(leaf.GetMediaBox() == media);
  EXPECT_TRUE(leaf.GetCropBox() == crop);
}

}  // namespace
}  // namespace page_list_test
}  // namespace Core
