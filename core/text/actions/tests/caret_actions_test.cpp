// The caret's part of an edit: the position step puts anchor, position and the thread's page set
// back (also another page set than the document's), the selection step shows and hides the
// highlight and reports where the caret stands, the reset step detaches the caret.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/document/history/multiple_action.h"
#include "core/page/actions/reset_caret_action.h"
#include "core/text/actions/caret_position_action.h"
#include "core/text/actions/caret_selection_action.h"
#include "core/text/actions/move_items_action.h"
#include "core/text/actions/tests/text_edit_fixture.h"
#include "core/text/caret.h"
#include "core/textmodel/symbol.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace caret_actions_test {
namespace {

const std::vector<TextTest::PageSpec> kPages = {
    {{72, 700, {"alpha beta", "gamma"}}},
    {{72, 700, {"delta epsilon"}}},
};

class CaretActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextTest::WritePdf(folder_ / "text.pdf", kPages);
    document_ = std::make_unique<KeloTest::OpenDocument>(TextEditTest::Services());
    ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
    caret_ = dynamic_cast<CCaret*>(&document_->GetCaret());
    ASSERT_NE(caret_, nullptr);
  }
  void TearDown() override {
    if (caret_) caret_->Detach();
  }
  TextPosition At(TextIndices indices, const PageContainer* pages = nullptr) const {
    return TextPosition(pages ? pages : &caret_->GetPageContainer(), indices);
  }
  // The characters whose selected flag is set.
  std::string Flagged() const {
    std::string text;
    for (TextPosition at = caret_->GetPageContainer().Begin(); !at.IsEnd(); at.NextSymbol())
      if (at.GetSymbol()->GetFlag()) text += static_cast<char>(at.GetSymbol()->GetUnicode());
    return text;
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  CCaret* caret_ = nullptr;
};

TEST_F(CaretActionsTest, APositionStepPutsTheCaretWhereItsStateSays) {
  // The second state holds another page set, as a header or footer edit does.
  PageContainer other(*document_);
  struct Row {
    const char* name;
    const PageContainer* after;
  };
  for (const Row& row : {Row{"the document's pages", &caret_->GetPageContainer()}, Row{"another page set", &other}}) {
    SCOPED_TRACE(row.name);
    caret_->Detach();
    caret_->BindPageContainer();
    caret_->SetAnchor(At({0, 0, 0, 0, 0, 1}));
    caret_->SetPosition(At({0, 0, 0, 0, 0, 3}));
    const CaretState before = CaretState::Of(*caret_);
    const CaretState after{row.after, At({1, 0, 0, 1, 0, 0}, row.after), At({1, 0, 0, 1, 0, 2}, row.after)};
    // The text between the two changes too: undo still restores exactly the recorded places.
    MultipleAction edit;
    edit.Add(std::make_unique<CaretPositionAction>(*caret_, before, after));
    edit.Add(std::make_unique<MoveWordAction>(At({0, 0, 0, 0, 0, 0}), At({0, 0, 1, 0, 0, 0}), 1));
    edit.Apply(document_.get());
    EXPECT_EQ(caret_->GetBoundContainer(), row.after);
    EXPECT_EQ(caret_->GetAnchor().GetIndices(), (TextIndices{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(caret_->GetPosition().GetIndices(), (TextIndices{1, 0, 0, 1, 0, 2}));
    EXPECT_EQ(caret_->GetPosition().GetContainer(), row.after);
    edit.Revert(document_.get());
    EXPECT_EQ(caret_->GetBoundContainer(), &caret_->GetPageContainer());
    EXPECT_EQ(caret_->GetAnchor().GetIndices(), (TextIndices{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(caret_->GetPosition().GetIndices(), (TextIndices{0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(edit.GetRevertLocation().page, -1);
    EXPECT_FALSE(edit.GetRevertLocation().HasPoint());
  }
}

TEST_F(CaretActionsTest, ASelectionStepShowsAndHidesTheHighlightAndReportsTheCaret) {
  CaretSelectionAction show(*caret_, 1);
  // No binding, no position: the location of a step that never saw one.
  show.Apply(document_.get());
  EXPECT_EQ(show.GetApplyLocation().page, -1);
  EXPECT_FALSE(show.GetApplyLocation().HasPoint());

  caret_->BindPageContainer();
  caret_->SetAnchor(At({1, 0, 0, 0, 0, 0}));
  caret_->SetPosition(At({1, 0, 0, 0, 0, 3}));
  show.Apply(document_.get());
  EXPECT_EQ(Flagged(), "del");
  const ActionLocation location = show.GetApplyLocation();
  EXPECT_EQ(location.page, 1);
  const TextPosition at = caret_->GetPosition();
  const Math::Rectangle box = at.GetSymbol()->GetRect();
  EXPECT_EQ(location.point,
            at.GetTextBlock()->ToPage(Math::Point((box.left + box.right) / 2, (box.top + box.bottom) / 2)));
  show.Revert(document_.get());
  EXPECT_EQ(Flagged(), "");
  CaretSelectionAction hide(*caret_, 0);
  hide.Revert(document_.get());
  EXPECT_EQ(Flagged(), "del");
  hide.Apply(document_.get());
  EXPECT_EQ(Flagged(), "");

  // Without a position afterwards the step keeps what its last run saw.
  caret_->Detach();
  show.Apply(document_.get());
  EXPECT_EQ(show.GetApplyLocation().page, 1);
  EXPECT_EQ(show.GetApplyLocation().point, location.point);
}

TEST_F(CaretActionsTest, AResetStepDetachesTheCaretBothWays) {
  ResetCaretAction reset;
  for (bool apply : {true, false}) {
    SCOPED_TRACE(apply ? "apply" : "revert");
    caret_->BindPageContainer();
    caret_->SetAnchor(At({0, 0, 0, 0, 0, 0}));
    caret_->SetPosition(At({0, 0, 0, 1, 0, 2}));
    caret_->ShowSelection();
    ASSERT_EQ(Flagged(), "alpha be");
    apply ? reset.Apply(document_.get()) : reset.Revert(document_.get());
    EXPECT_EQ(caret_->GetBoundContainer(), nullptr);
    EXPECT_EQ(Flagged(), "");
  }
}

}  // namespace
}  // namespace caret_actions_test
}  // namespace Core
