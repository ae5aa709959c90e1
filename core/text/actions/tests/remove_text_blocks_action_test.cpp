// Removing text blocks with their content phrases, and merging runs of blocks through the page
// support's merged-block builder (a fake here): apply, undo and redo on the model and on the bytes
// of the page content.

#include "core/text/actions/remove_text_blocks_action.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/text/actions/merge_text_blocks_action.h"
#include "core/text/actions/tests/text_edit_fixture.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace remove_text_blocks_action_test {
namespace {

// Five blocks, one text object each.
const std::vector<TextTest::PageSpec> kPages = {{
    {72, 700, {"zero one two"}},
    {72, 600, {"alpha beta", "gamma"}},
    {72, 500, {"delta"}},
    {72, 400, {"epsilon zeta eta"}},
    {72, 300, {"theta"}},
}};

// Loads the five-block page afresh for each test and records its content bytes and block texts.
// Undo is then checked against both, since a model that looks restored could still write different
// content.
class RemoveTextBlocksActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextTest::WritePdf(folder_ / "text.pdf", kPages);
    document_ = std::make_unique<KeloTest::OpenDocument>(TextEditTest::Services());
    ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
    pages_ = std::make_unique<PageContainer>(*document_);
    page_ = pages_->GetTextPage(0);
    ASSERT_NE(page_, nullptr);
    start_ = TextEditTest::ContentBytes(*document_, 0);
    shapes_ = TextEditTest::Shapes(*page_);
  }
  TextPosition Block(int block) const { return TextPosition(pages_.get(), {0, block, 0, 0, 0, 0}); }
  std::string Content() const { return TextEditTest::ContentBytes(*document_, 0); }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::unique_ptr<PageContainer> pages_;
  Page* page_ = nullptr;
  std::string start_;
  std::vector<std::string> shapes_;
};

// The second round acts as a redo on the same step object, so it fails if revert leaves old phrase
// steps or the kept block behind.
TEST_F(RemoveTextBlocksActionTest, TheBlockAndItsContentPhrasesGoAndComeBack) {
  ASSERT_EQ(shapes_,
            (std::vector<std::string>{"zero one two", "alpha beta/gamma", "delta", "epsilon zeta eta", "theta"}));
  // Fetched before the removal, because afterwards the block no longer leads to its text object.
  TextObject& text = *page_->GetTextBlock(1).GetPhrases().front()->GetTextObject();
  // "alpha", " ", "beta" and "gamma"; the separators after "beta" and "gamma" are their own.
  ASSERT_EQ(page_->GetTextBlock(1).GetPhrases().size(), 4u);
  RemoveTextBlocksAction removal(Block(1));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    removal.Apply(document_.get());
    EXPECT_EQ(removal.GetStepCount(), 4u);
    EXPECT_TRUE(text.GetPhrases().empty());
    EXPECT_EQ(TextEditTest::Shapes(*page_),
              (std::vector<std::string>{"zero one two", "delta", "epsilon zeta eta", "theta"}));
    EXPECT_EQ(removal.GetApplyLocation().page, 0);
    removal.Revert(document_.get());
    EXPECT_TRUE(removal.IsEmpty()) << "each apply makes its steps anew";
    EXPECT_EQ(TextEditTest::Shapes(*page_), shapes_);
    EXPECT_EQ(Content(), start_);
  }
  EXPECT_FALSE(removal.GetRevertLocation().HasPoint());
  EXPECT_TRUE(page_->IsModified());
}

// Checks index handling when two phrases leave one object. Once phrase 3 is out, the old phrase 4
// stands at 3, so both are recorded at 3. Undo goes backwards: the later one returns to 3, then
// the earlier one returns to 3 and pushes it up to 4.
TEST_F(RemoveTextBlocksActionTest, PhrasesAtThreeAndFourAreBothTakenAtThree) {
  // A block over phrases 3 and 4 of the first text object (" " and "two"): "zero", " ", "one",
  // " ", "two".
  TextObject& text = *page_->GetTextBlock(0).GetPhrases().front()->GetTextObject();
  ASSERT_EQ(text.GetPhrases().size(), 5u);
  // Addresses, not texts, are compared: " " occurs twice, so equal text would not prove that the
  // same phrase returned to its place.
  std::vector<const CPhrase*> before;
  for (const auto& phrase : text.GetPhrases()) before.push_back(phrase.get());
  // The word reaches phrase 4 through its trailing symbol and phrase 3 through a part, so the
  // removal has to collect phrases from both kinds of place.
  Word word{TrailingSymbol(text.GetPhrases()[4].get(), 0)};
  word.InsertPart(0, WordPart(0, text.GetPhrases()[3].get()));
  Paragraph paragraph{ParagraphFormat{}};
  paragraph.AppendWord(word);
  TextBlock block(Math::Point(0, 0), 100, 0, false);
  block.AppendParagraph(paragraph);
  // Added behind the five loaded blocks, so their indices stay as they were.
  page_->InsertTextBlock(5, block);

  RemoveTextBlocksAction removal(Block(5));
  removal.Apply(document_.get());
  ASSERT_EQ(text.GetPhrases().size(), 3u);
  EXPECT_EQ(text.GetPhrases()[2].get(), before[2]) << "phrases 0 to 2 stay";
  removal.Revert(document_.get());
  std::vector<const CPhrase*> after;
  for (const auto& phrase : text.GetPhrases()) after.push_back(phrase.get());
  EXPECT_EQ(after, before) << "the same phrases, back at 3 and 4";
  EXPECT_EQ(page_->GetTextBlockCount(), 6);
}

// Covers a run in the middle, a single block and the whole page. The rows share one page, so each
// depends on the undo before it having restored everything.
TEST_F(RemoveTextBlocksActionTest, AMergeJoinsTheRunAndUndoGivesTheBlocksAndBytesBack) {
  struct Row {
    int first;
    int count;
  };
  for (const Row& row : {Row{1, 3}, Row{0, 1}, Row{0, 5}}) {
    SCOPED_TRACE(std::to_string(row.first) + " + " + std::to_string(row.count));
    // The fake builder makes a word of each phrase, in order.
    std::string joined;
    // Read before the merge, while the separate blocks still exist. A space phrase counts as a
    // word here, so block 0 gives "zero", " ", "one", " ", "two" joined with three spaces between
    // the words.
    for (int i = row.first; i < row.first + row.count; ++i) {
      for (const CPhrase* phrase : page_->GetTextBlock(i).GetPhrases())
        joined += (joined.empty() ? "" : " ") + Common::WideToUtf8(phrase->GetText());
    }
    // The expected page: the run is cut out and one joined text takes its first index. For 1 + 3,
    // five entries become three, with "zero one two" before and "theta" after.
    std::vector<std::string> merged = shapes_;
    merged.erase(merged.begin() + row.first, merged.begin() + row.first + row.count);
    merged.insert(merged.begin() + row.first, joined);
    MergeTextBlocksAction merge(Block(row.first), row.count);
    for (int round = 0; round < 2; ++round) {
      merge.Apply(document_.get());
      EXPECT_EQ(TextEditTest::Shapes(*page_), merged);
      merge.Revert(document_.get());
      EXPECT_EQ(TextEditTest::Shapes(*page_), shapes_);
      EXPECT_EQ(Content(), start_);
    }
  }
}

}  // namespace
}  // namespace remove_text_blocks_action_test
}  // namespace Core
