// The header/footer transformers edit the text blocks of an item's own page while they are shown
// on another page: a width change and a deletion reach the item, never the document's pages, are
// recorded through the header/footer manager and come undone in one step.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/document/history/action_history.h"
#include "core/text/caret.h"
#include "core/text/page_container.h"
#include "core/textmodel/text_block.h"
#include "main/tools/headers_footers/colontitle_multi_transformer.h"
#include "main/tools/headers_footers/colontitle_text_transformer.h"
#include "main/tools/transform/anchor.h"
#include "testing/colontitle_fixture.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace colontitle_transformers_test {
namespace {

class ColontitleTransformersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(folder_.Path() / "three.pdf", ColontitleTest::PagesPdf(3));
    document_ = ColontitleTest::Open(folder_.Path() / "three.pdf");
    caret_ = &dynamic_cast<Core::CCaret&>(document_->GetCaret());
    caret_->BindPageContainer();
    for (int index = 0; index < 3; ++index) ColontitleTest::PageAt(*document_, index).PrepareTextBlocks();
    item_ = ColontitleTest::AddItem(*document_, Core::AllPages, "BT /F1 12 Tf 40 370 Td (Running head) Tj ET");
    item_->GetColontitlePage().PrepareTextBlocks();
    ASSERT_EQ(item_->GetColontitlePage().GetTextBlockCount(), 1);
    for (int index = 0; index < 3; ++index) before_.push_back(Body(index));
  }
  void TearDown() override {
    if (caret_) caret_->Detach();
  }
  // The width of the page's body line: a step sent to the wrong page changes it.
  float Body(int index) {
    Core::Page& page = ColontitleTest::PageAt(*document_, index);
    Core::Page::ContentLock hold(page);
    return page.GetTextBlockCount() == 1 ? page.GetTextBlock(0).GetWidth() : -1;
  }
  float HeadWidth() {
    Core::Page& page = item_->GetColontitlePage();
    Core::Page::ContentLock hold(page);
    return page.GetTextBlockCount() ? page.GetTextBlock(0).GetWidth() : -1;
  }
  int HeadBlocks() { return item_->GetColontitlePage().GetTextBlockCount(); }
  void ExpectBodiesUntouched() {
    for (int index = 0; index < 3; ++index) EXPECT_EQ(Body(index), before_[index]) << "page " << index;
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  Core::CCaret* caret_ = nullptr;
  std::shared_ptr<Core::Colontitle> item_;
  std::vector<float> before_;
};

TEST_F(ColontitleTransformersTest, TheTextTransformerWidensTheItemsBlockShownOnAnotherPage) {
  Tools::ColontitleTextTransformer head(document_.get(), item_, 2, 0);
  head.SetViewMatrix(Math::Matrix());
  ASSERT_TRUE(head.HasBlock());
  EXPECT_EQ(head.GetPageIndex(), 2);
  const float width = HeadWidth();
  Math::Point right;
  for (const auto& anchor : head.GetAnchors())
    if (anchor->GetKind() == Tools::Anchor::kRight) right = anchor->GetPosition();
  const int steps = document_->GetActionHistory().GetLast();
  const Math::Rectangle page(0, 400, 300, 0);
  head.BeginDrag(right, true);
  head.Drag(Math::Point(right.x + 40, right.y));
  head.EndDrag(Math::Point(right.x + 40, right.y), page);
  EXPECT_EQ(document_->GetActionHistory().GetLast(), steps + 1) << "one step";
  EXPECT_NEAR(HeadWidth(), width + 40, 0.5f);
  ExpectBodiesUntouched();

  document_->GetActionHistory().Undo(document_.get());
  EXPECT_NEAR(HeadWidth(), width, 0.01f);
  ExpectBodiesUntouched();
}

TEST_F(ColontitleTransformersTest, TheMultiTransformerMarksAndDeletesTheItemsBlocksOnly) {
  auto several = std::make_unique<Tools::ColontitleMultiTransformer>(document_.get(), item_, 1);
  several->ToggleTextBlock(0);
  EXPECT_EQ(several->GetPageIndex(), 1);
  const auto ranges = several->GetTextRanges(true);
  ASSERT_EQ(ranges.size(), 1u);
  ASSERT_NE(ranges[0].first.GetContainer(), nullptr);
  EXPECT_TRUE(ranges[0].first.GetContainer()->IsLayout()) << "addressed on the item's own page";
  EXPECT_GT(several->GetBound().GetWidth(), 0);

  const int steps = document_->GetActionHistory().GetLast();
  several->DeleteSelected();
  EXPECT_EQ(document_->GetActionHistory().GetLast(), steps + 1);
  EXPECT_EQ(HeadBlocks(), 0);
  ExpectBodiesUntouched();
  document_->GetActionHistory().Undo(document_.get());
  EXPECT_EQ(HeadBlocks(), 1);
  ExpectBodiesUntouched();
}

}  // namespace
}  // namespace colontitle_transformers_test
