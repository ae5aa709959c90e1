// The structure steps of text edits over pages whose blocks the test lays down: each step's
// apply and revert on the model and on the page content, the update steps' modes and remembered
// width, the moves (the symbol move also into a part that was not empty), and positions past the
// model, which raise before anything changes; and a render worker drawing the page while the
// steps apply and revert.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/document/history/action_history.h"
#include "core/document/history/multiple_action.h"
#include "core/page/render/page_renderer.h"
#include "core/text/actions/merge_text_blocks_action.h"
#include "core/text/actions/move_items_action.h"
#include "core/text/actions/move_symbols_action.h"
#include "core/text/actions/paragraph_action.h"
#include "core/text/actions/remove_text_blocks_action.h"
#include "core/text/actions/symbol_action.h"
#include "core/text/actions/tests/text_edit_fixture.h"
#include "core/text/actions/text_block_action.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/actions/word_action.h"
#include "core/text/actions/word_part_action.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace text_structure_actions_test {
namespace {

// Block 0: "one two|three four" / "five six seven eight nine ten"; block 1: "abcd xy"; block 2:
// "last".
const std::vector<TextTest::PageSpec> kPages = {{
    {72, 700, {"one two|three four", "five six seven eight nine ten"}},
    {72, 500, {"abcd xy"}},
    {72, 300, {"last"}},
}};

// Every test gets its own freshly written and loaded document, so a test may leave the model
// changed. Two measures are compared with the start: Shapes() for the block structure, and the raw
// content bytes for what a revert must give back exactly.
class TextStructureActionsTest : public ::testing::Test {
 protected:
  // A fatal ASSERT in here also skips the test body, so the tests use page_ without a null check
  // and rely on exactly three blocks.
  void SetUp() override {
    TextTest::WritePdf(folder_ / "text.pdf", kPages);
    document_ = std::make_unique<KeloTest::OpenDocument>(TextEditTest::Services());
    ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
    pages_ = std::make_unique<PageContainer>(*document_);
    page_ = pages_->GetTextPage(0);
    ASSERT_NE(page_, nullptr);
    ASSERT_EQ(page_->GetTextBlockCount(), 3);
    // Read after the text blocks are built and before any step runs, so a later difference comes
    // from the steps and not from the loading.
    start_ = TextEditTest::ContentBytes(*document_, 0);
  }
  // The indices run page, block, paragraph, word, part, symbol: {0, 0, 0, 1, 1, 0} is "three",
  // part 1 of the word "two|three". The position is given the raw container pointer, so pages_ has
  // to outlive the steps.
  TextPosition At(TextIndices indices) const { return TextPosition(pages_.get(), indices); }
  std::vector<std::string> Shapes() const { return TextEditTest::Shapes(*page_); }
  std::string Content() const { return TextEditTest::ContentBytes(*document_, 0); }
  // Goes through the phrase of the block's very first part, so it needs a block that still has a
  // paragraph, a word and a part. Tests that remove those take the reference beforehand.
  TextObject& TextObjectOf(int block) const {
    return *page_->GetTextBlock(block).GetParagraph(0).GetWord(0).GetPart(0).GetPhrase()->GetTextObject();
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  // Built on *document_ and declared after it: members are destroyed in reverse order, so the
  // container goes first, then the document, and the scratch folder last.
  std::unique_ptr<PageContainer> pages_;
  // Not owned; it comes from the container and is null until SetUp has run.
  Page* page_ = nullptr;
  std::string start_;
};

// One entry per block: "/" parts paragraphs, a space parts words and "|" parts the word parts of
// one word. "two|three" is therefore a single word made of two parts.
const std::vector<std::string> kStart = {"one two|three four/five six seven eight nine ten", "abcd xy", "last"};

TEST_F(TextStructureActionsTest, TheFixtureReadsAsLaidDown) { EXPECT_EQ(Shapes(), kStart); }

// Mode 0 refreshes in both directions. In mode 1 the plain step refreshes on revert only and its
// inverse on apply only, so a pair placed around other steps refreshes once per direction, after
// the changes.
TEST_F(TextStructureActionsTest, UpdateStepsRefreshInTheirModesOnly) {
  struct Row {
    bool inverse;
    int mode;
    bool onApply;
    bool onRevert;
  };
  const Row rows[] = {
      {false, 1, false, true},
      {true, 1, true, false},
      {false, 0, true, true},
      {true, 0, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.inverse ? "inverse" : "plain") + " mode " + std::to_string(row.mode));
    std::unique_ptr<UpdateTextBlockAction> step =
        row.inverse ? std::make_unique<UpdateTextBlockActionInv>(row.mode, At({0, 1, 0, 0, 0, 0}))
                    : std::make_unique<UpdateTextBlockAction>(row.mode, At({0, 1, 0, 0, 0, 0}));
    // A block narrower than its widest word: a refresh widens it.
    TextBlock& block = page_->GetTextBlock(1);
    // Width 1 serves as the probe: it stays 1 if the step does nothing and grows if the block is
    // laid out again.
    block.SetWidth(1);
    step->Apply(document_.get());
    EXPECT_EQ(block.GetWidth() > 1, row.onApply);
    // Narrowed again because apply may have widened the block; otherwise the check after revert
    // would see the width left by apply.
    block.SetWidth(1);
    step->Revert(document_.get());
    EXPECT_EQ(block.GetWidth() > 1, row.onRevert);
  }
}

// Follows the remembered width through three refreshes: none while the block is wide enough, 5
// once it had to be widened, and still 5 after the width was changed from outside.
TEST_F(TextStructureActionsTest, ARefreshRemembersTheWidthItWidenedFrom) {
  UpdateTextBlockActionInv step(0, At({0, 1, 0, 0, 0, 0}));
  TextBlock& block = page_->GetTextBlock(1);
  step.Apply(document_.get());
  EXPECT_EQ(block.GetWidth(), 1000.0f) << "wide enough: the width stays";
  // -1 stands for no remembered width, as this refresh did not have to widen the block.
  EXPECT_EQ(step.GetRememberedWidth(), -1.0f);
  const ActionLocation location = step.GetApplyLocation();
  EXPECT_EQ(location.page, 0);
  const Math::Rectangle box = block.GetBoundingRect();
  // The location is the middle of the block's bounding box, converted from block to page
  // coordinates.
  EXPECT_EQ(location.point, block.ToPage(Math::Point((box.left + box.right) / 2, (box.top + box.bottom) / 2)));

  block.SetWidth(5);
  step.Apply(document_.get());
  const float widened = block.GetWidth();
  EXPECT_GT(widened, 5.0f);
  EXPECT_EQ(step.GetRememberedWidth(), 5.0f);
  // The next refresh starts from the remembered width: set wider in between, the block is
  // narrowed back to what the layout needs.
  block.SetWidth(800);
  step.Revert(document_.get());
  EXPECT_EQ(block.GetWidth(), widened);
  // Had the refresh started from the current width, 800 would have been enough and would have
  // stayed. The remembered 5 is neither replaced by 800 nor by the widened value.
  EXPECT_EQ(step.GetRememberedWidth(), 5.0f);
  EXPECT_TRUE(page_->IsModified());
}

// Checks the frame that a removal captures while it applies: origin, width, angle and mirroring
// return at the same index, the paragraphs do not.
TEST_F(TextStructureActionsTest, ARemovedBlockComesBackEmptyWithItsFrame) {
  struct Row {
    const char* name;
    int block;
    Math::Point origin;
    float width, angle;
    bool mirrored;
  };
  // A block of the page, and one inserted turned and mirrored.
  TextBlockAction inserted(At({0, 3, 0, 0, 0, 0}), Math::Point(10, 20), 123, 30, true);
  inserted.Apply(document_.get());
  const TextBlock& original = page_->GetTextBlock(0);
  // The rows copy the frame values now, because `original` refers to a block that the first row
  // removes. Index 3 still fits the second row: the inserted block slips to 2 during the first
  // removal and is back at 3 after its revert.
  const Row rows[] = {
      {"laid down", 0, original.GetOrigin(), original.GetWidth(), 0, false},
      {"inserted", 3, Math::Point(10, 20), 123, 30, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = page_->GetTextBlockCount();
    TextBlockAction removal(At({0, row.block, 0, 0, 0, 0}));
    removal.Apply(document_.get());
    EXPECT_EQ(page_->GetTextBlockCount(), before - 1);
    removal.Revert(document_.get());
    ASSERT_EQ(page_->GetTextBlockCount(), before);
    const TextBlock& back = page_->GetTextBlock(row.block);
    EXPECT_EQ(back.GetParagraphCount(), 0u);
    EXPECT_EQ(back.GetOrigin(), row.origin);
    EXPECT_EQ(back.GetWidth(), row.width);
    EXPECT_EQ(back.GetAngle(), row.angle);
    EXPECT_EQ(back.IsMirrored(), row.mirrored);
    // With no paragraphs there is nothing to give the block a height.
    EXPECT_EQ(back.GetHeight(), 0.0f);
  }
}

// Sets values unlike one another, with a negative last indent, so that a field lost or swapped by
// the removal's capture shows up.
TEST_F(TextStructureActionsTest, AParagraphComesBackEmptyWithItsFormat) {
  Paragraph& paragraph = page_->GetTextBlock(0).GetParagraph(1);
  paragraph.SetIndents({3, 4, 5, -6});
  paragraph.SetLineSpacing(ELSM_Exact, 14);
  paragraph.SetAlignment(EPA_Centre);
  // Copied by value, as the paragraph it is read from is gone after the apply. For the same reason
  // the restored paragraph is looked up anew instead of through `paragraph`.
  const Math::Point origin = paragraph.GetOrigin();
  ParagraphAction removal(At({0, 0, 1, 0, 0, 0}));
  removal.Apply(document_.get());
  EXPECT_EQ(Shapes()[0], "one two|three four");
  removal.Revert(document_.get());
  const Paragraph& back = page_->GetTextBlock(0).GetParagraph(1);
  EXPECT_EQ(back.GetWordCount(), 0u);
  EXPECT_EQ(back.GetIndents(), (ParagraphIndents{3, 4, 5, -6}));
  EXPECT_EQ(back.GetLineSpacingMode(), ELSM_Exact);
  EXPECT_EQ(back.GetLineSpacing(), 14.0f);
  EXPECT_EQ(back.GetAlignment(), EPA_Centre);
  EXPECT_EQ(back.GetOrigin(), origin);
}

// Each move runs apply, revert, apply, revert on one step object, so the step must still find its
// run after a full round. All rows share one document, which works only because each row ends at
// the start state.
TEST_F(TextStructureActionsTest, MovesCarryTheirRunThereAndBack) {
  struct Row {
    const char* name;
    std::function<std::unique_ptr<RollableAction>()> make;
    std::vector<std::string> moved;
  };
  const Row rows[] = {
      {"two words to another paragraph",
       [&] {
         // Words 3 and 4 of the second paragraph, "eight nine", go in front of "abcd".
         return std::make_unique<MoveWordAction>(At({0, 0, 1, 3, 0, 0}), At({0, 1, 0, 0, 0, 0}), 2);
       },
       {"one two|three four/five six seven ten", "eight nine abcd xy", "last"}},
      {"words within a paragraph",
       [&] {
         // The target index counts the words left once the run is taken out: without "five six"
         // there remain "seven eight nine ten", and place 2 lies between "eight" and "nine".
         return std::make_unique<MoveWordAction>(At({0, 0, 1, 0, 0, 0}), At({0, 0, 1, 2, 0, 0}), 2);
       },
       {"one two|three four/seven eight five six nine ten", "abcd xy", "last"}},
      {"a paragraph to another block",
       [&] {
         // Block 2 has one paragraph, so paragraph index 1 is the place behind its last one.
         return std::make_unique<MoveParagraphAction>(At({0, 0, 1, 0, 0, 0}), At({0, 2, 1, 0, 0, 0}), 1);
       },
       {"one two|three four", "abcd xy", "last/five six seven eight nine ten"}},
      {"a part to another word",
       [&] {
         // "three" leaves "two|three" and becomes the first part of the word "xy", so the word
         // count of both paragraphs stays the same.
         return std::make_unique<MoveWordPartAction>(At({0, 0, 0, 1, 1, 0}), At({0, 1, 0, 1, 0, 0}), 1);
       },
       {"one two four/five six seven eight nine ten", "abcd three|xy", "last"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto step = row.make();
    step->Apply(document_.get());
    EXPECT_EQ(Shapes(), row.moved);
    step->Revert(document_.get());
    EXPECT_EQ(Shapes(), kStart);
    step->Apply(document_.get());
    EXPECT_EQ(Shapes(), row.moved) << "redo";
    step->Revert(document_.get());
    // Equal shapes could still hide phrases put back in another order or with other states; the
    // bytes would show that.
    EXPECT_EQ(Content(), start_);
  }
}

// The second row matters most: the target already holds "xy", so a revert that emptied the whole
// target part would take those characters too.
TEST_F(TextStructureActionsTest, ASymbolMoveTakesBackExactlyWhatItMoved) {
  struct Row {
    const char* name;
    TextIndices target;
    std::vector<std::string> moved;
  };
  // The empty part is made by a part step in front of "last".
  const Row rows[] = {
      {"into an empty part", {0, 2, 0, 0, 0, 0}, {kStart[0], "ab xy", "cd|last"}},
      {"behind the characters of a part", {0, 1, 0, 1, 0, 0}, {kStart[0], "ab xycd", "|last"}},
  };
  // Inserted at part index 0, which moves "last" to part 1 and gives the first row a part with no
  // characters, in the states of the part passed in.
  WordPartAction empty(At({0, 2, 0, 0, 0, 0}), page_->GetTextBlock(2).GetParagraph(0).GetWord(0).GetPart(0));
  empty.Apply(document_.get());
  ASSERT_EQ(Shapes()[2], "|last");
  const std::vector<std::string> before = Shapes();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // With 2 on the four characters of "abcd", "ab" stays and "cd" goes.
    MoveSymbolsAction move(At({0, 1, 0, 0, 0, 0}), At(row.target), 2);
    move.Apply(document_.get());
    EXPECT_EQ(Shapes(), row.moved);
    // The count is what tells the revert how much belongs to the move: from "xycd" it takes back
    // two characters and leaves "xy".
    EXPECT_EQ(move.GetMovedCount(), 2);
    move.Revert(document_.get());
    EXPECT_EQ(Shapes(), before);
  }
  // Undone after the moves, in reverse order, because the first row's target indices count on this
  // part being there.
  empty.Revert(document_.get());
  EXPECT_EQ(Content(), start_);
}

// Covers both kinds of separator: one whose phrase lies in the text object's content, and one
// whose phrase is held by the word alone. Only the first changes the number of phrases when its
// word goes.
TEST_F(TextStructureActionsTest, ARemovedSeparatorPhraseComesBackAtItsIndexWithItsStates) {
  // "abcd xy": word 0 is the part "abcd" and the content phrase " ".
  TextObject& text = TextObjectOf(1);
  const std::size_t phrases = text.GetPhrases().size();
  CPhrase* space = page_->GetTextBlock(1).GetParagraph(0).GetWord(0).GetTrailingSymbol().GetPhrase();
  const int index = text.IndexOf(space);
  // An index of 0 or more confirms that the space is among the text object's phrases, which the
  // rest of this half relies on.
  ASSERT_GE(index, 0);
  MultipleAction removal;
  // The part is removed first and then the word, which by then has only its separator left. The
  // revert has to go the other way round, since the part needs its word to return into.
  removal.Add(std::make_unique<WordPartAction>(At({0, 1, 0, 0, 0, 0})));
  removal.Add(std::make_unique<WordAction>(At({0, 1, 0, 0, 0, 0})));
  removal.Apply(document_.get());
  EXPECT_EQ(Shapes()[1], "xy");
  // Two phrases leave the content: "abcd" and the space behind it.
  EXPECT_EQ(text.GetPhrases().size(), phrases - 2);
  EXPECT_EQ(text.IndexOf(space), -1);
  removal.Revert(document_.get());
  EXPECT_EQ(Shapes(), kStart);
  ASSERT_EQ(text.GetPhrases().size(), phrases);
  EXPECT_EQ(text.GetPhrases()[static_cast<std::size_t>(index)]->GetText(), L" ");
  EXPECT_EQ(Content(), start_);

  // The last word's separator has a phrase of its own, outside the content: it comes back shared.
  const auto own = page_->GetTextBlock(1).GetParagraph(0).GetWord(1).GetTrailingSymbol().GetOwnPhrase();
  ASSERT_TRUE(own);
  MultipleAction last;
  last.Add(std::make_unique<WordPartAction>(At({0, 1, 0, 1, 0, 0})));
  last.Add(std::make_unique<WordAction>(At({0, 1, 0, 1, 0, 0})));
  last.Apply(document_.get());
  // Only the phrase of "xy" leaves the content here; the separator's own phrase was never counted
  // in it.
  EXPECT_EQ(text.GetPhrases().size(), phrases - 1);
  last.Revert(document_.get());
  // Compares the pointers, so an equal copy of the phrase would fail.
  EXPECT_EQ(page_->GetTextBlock(1).GetParagraph(0).GetWord(1).GetTrailingSymbol().GetOwnPhrase(), own);
  EXPECT_EQ(Content(), start_);
}

TEST_F(TextStructureActionsTest, InsertedWordsAndCharactersAreEncodedThroughThePhrasesFont) {
  const WordPart& abcd = page_->GetTextBlock(1).GetParagraph(0).GetWord(0).GetPart(0);
  // A new word "\u00E9" behind "abcd": its separator and an empty part in the states of "abcd"
  // (both made before the model changes), then the character.
  auto separator = std::make_unique<WordAction>(At({0, 1, 0, 1, 0, 0}), abcd);
  auto part = std::make_unique<WordPartAction>(At({0, 1, 0, 1, 0, 0}), abcd);
  MultipleAction typing;
  // The casts give both pointers the one type that the braced list needs. They are only borrowed
  // here: ownership passes to `typing` afterwards, when the steps have already been applied.
  for (auto* step : {static_cast<RollableAction*>(separator.get()), static_cast<RollableAction*>(part.get())})
    step->Apply(document_.get());
  typing.Add(std::move(separator));
  typing.Add(std::move(part));
  auto symbol = std::make_unique<SymbolAction>(At({0, 1, 0, 1, 0, 0}), U'\u00E9');
  symbol->Apply(document_.get());
  typing.Add(std::move(symbol));
  EXPECT_EQ(Shapes()[1], "abcd \u00E9 xy");
  const CPhrase* shown = page_->GetTextBlock(1).GetParagraph(0).GetWord(1).GetPart(0).GetPhrase();
  ASSERT_EQ(shown->GetChars().size(), 1u);
  // One byte, since the code comes from the font's encoding and not from UTF-8, which would take
  // two for this character.
  EXPECT_EQ(shown->GetChars()[0].code, "\xE9") << "WinAnsi's code";
  typing.Revert(document_.get());
  EXPECT_EQ(Shapes(), kStart);
  EXPECT_EQ(Content(), start_);
  // The first time the steps were applied one by one by hand; this is the first run of all three
  // through the MultipleAction.
  typing.Apply(document_.get());
  EXPECT_EQ(Shapes()[1], "abcd \u00E9 xy") << "redo";
}

// Most indices lie just past the last allowed one, so a check that is off by one would let them
// through. The steps are made outside EXPECT_THROW: building them must not raise, only applying
// them.
TEST_F(TextStructureActionsTest, APositionPastTheModelRaisesBeforeAnythingChanges) {
  struct Row {
    const char* name;
    std::function<std::unique_ptr<RollableAction>()> make;
  };
  const Row rows[] = {
      {"block removal",
       [&] {
         return std::make_unique<TextBlockAction>(At({0, 3, 0, 0, 0, 0}));
       }},
      {"block insertion",
       [&] {
         // Inserting allows the place behind the last block, so with three blocks index 3 would
         // still be good and 4 is the first to fail. The paragraph insertion at 3, with two
         // paragraphs, follows the same rule.
         return std::make_unique<TextBlockAction>(At({0, 4, 0, 0, 0, 0}), Math::Point(), 100, 0, false);
       }},
      {"paragraph removal",
       [&] {
         return std::make_unique<ParagraphAction>(At({0, 0, 2, 0, 0, 0}));
       }},
      {"paragraph insertion",
       [&] {
         return std::make_unique<ParagraphAction>(At({0, 0, 3, 0, 0, 0}), ParagraphFormat{});
       }},
      {"word removal",
       [&] {
         return std::make_unique<WordAction>(At({0, 1, 0, 2, 0, 0}));
       }},
      {"part removal",
       [&] {
         // "abcd" is the word's only part, so index 1 is its separator slot, which does not count
         // as a part that can be removed.
         return std::make_unique<WordPartAction>(At({0, 1, 0, 0, 1, 0}));
       }},
      {"symbol removal",
       [&] {
         return std::make_unique<SymbolAction>(At({0, 1, 0, 0, 0, 4}));
       }},
      {"word move past its paragraph",
       [&] {
         // The start is good but the run is not: words 5 and 6 are asked for and the paragraph
         // ends at word 5. The whole run has to be checked before a word moves.
         return std::make_unique<MoveWordAction>(At({0, 0, 1, 5, 0, 0}), At({0, 1, 0, 0, 0, 0}), 2);
       }},
      {"word move to a place past the target",
       [&] {
         // Here the source is fine and the target is not: "abcd xy" takes a word at places 0 to 2.
         // A step that took the word out before checking the target would lose it.
         return std::make_unique<MoveWordAction>(At({0, 0, 1, 0, 0, 0}), At({0, 1, 0, 3, 0, 0}), 1);
       }},
      {"paragraph move to a missing block",
       [&] {
         return std::make_unique<MoveParagraphAction>(At({0, 0, 0, 0, 0, 0}), At({0, 7, 0, 0, 0, 0}), 1);
       }},
      {"symbol move from past the part",
       [&] {
         // "abcd" has four characters, so 5 lies beyond its end.
         return std::make_unique<MoveSymbolsAction>(At({0, 1, 0, 0, 0, 0}), At({0, 2, 0, 0, 0, 0}), 5);
       }},
      {"update of a missing block",
       [&] {
         return std::make_unique<UpdateTextBlockAction>(0, At({0, 3, 0, 0, 0, 0}));
       }},
      {"block removal with its text",
       [&] {
         return std::make_unique<RemoveTextBlocksAction>(At({0, 3, 0, 0, 0, 0}));
       }},
      {"merge past the blocks",
       [&] {
         // The count includes the first block: starting at block 1, three blocks would reach block
         // 3, while the last one is 2.
         return std::make_unique<MergeTextBlocksAction>(At({0, 1, 0, 0, 0, 0}), 3);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto step = row.make();
    EXPECT_THROW(step->Apply(document_.get()), std::out_of_range);
    EXPECT_EQ(Shapes(), kStart);
    EXPECT_EQ(Content(), start_);
  }
  // The history goes on: a good step is pushed, undone and redone.
  ActionHistory& history = document_->GetActionHistory();
  auto good = std::make_unique<MoveWordAction>(At({0, 1, 0, 1, 0, 0}), At({0, 2, 0, 0, 0, 0}), 1);
  good->Apply(document_.get());
  // Push takes a step that has already been applied, so the next call on the history is an undo.
  history.Push(std::move(good));
  history.Undo(document_.get());
  EXPECT_EQ(Shapes(), kStart);
  history.Redo(document_.get());
  EXPECT_EQ(Shapes()[2], "xy last");
}

// The steps run on the page index set here, not on the one in their positions, and the document
// has only page 0. The positions themselves are good, so any change would mean that a step had
// used the position's page.
TEST_F(TextStructureActionsTest, AStepWhosePageIsGoneDoesNothing) {
  std::vector<std::unique_ptr<RollableAction>> steps;
  steps.push_back(std::make_unique<TextBlockAction>(At({0, 0, 0, 0, 0, 0})));
  steps.push_back(std::make_unique<SymbolAction>(At({0, 1, 0, 0, 0, 0})));
  steps.push_back(std::make_unique<MoveWordAction>(At({0, 0, 1, 0, 0, 0}), At({0, 1, 0, 0, 0, 0}), 1));
  steps.push_back(std::make_unique<UpdateTextBlockAction>(0, At({0, 0, 0, 0, 0, 0})));
  steps.push_back(std::make_unique<RemoveTextBlocksAction>(At({0, 0, 0, 0, 0, 0})));
  steps.push_back(std::make_unique<MergeTextBlocksAction>(At({0, 0, 0, 0, 0, 0}), 2));
  for (auto& step : steps) {
    step->SetPage(1);
    EXPECT_NO_THROW(step->Apply(document_.get()));
    // Nothing was applied, so nothing was captured either: the revert has to stop at the missing
    // page before it uses any of its stored state.
    EXPECT_NO_THROW(step->Revert(document_.get()));
  }
  EXPECT_EQ(Shapes(), kStart);
  EXPECT_EQ(Content(), start_);
  EXPECT_FALSE(page_->IsModified());
}

// A render worker draws the page again and again while this thread applies and reverts every kind
// of step: each changes the blocks and the phrases they point into under the page's content lock,
// which the worker holds while it draws (ThreadSanitizer watches the tsan build run this).
TEST_F(TextStructureActionsTest, ARenderWorkerDrawsWhileStepsApplyAndRevert) {
  Graphics::BitmapRenderTarget screen{
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(64, 48), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f),
      Graphics::RuntimeMode::Software};
  const Math::Rectangle visible(0.0f, 0.0f, 64.0f, 48.0f);
  // A cast to a reference raises std::bad_cast if the document has another kind of renderer, so
  // the test fails here and not at the wait below.
  auto& renderer = dynamic_cast<PageRenderer&>(*document_->GetPageRenderer());
  const std::function<std::unique_ptr<RollableAction>()> steps[] = {
      [&] {
        return std::make_unique<MoveWordAction>(At({0, 0, 1, 3, 0, 0}), At({0, 1, 0, 0, 0, 0}), 2);
      },
      [&] {
        return std::make_unique<MoveParagraphAction>(At({0, 0, 1, 0, 0, 0}), At({0, 2, 1, 0, 0, 0}), 1);
      },
      [&] {
        return std::make_unique<MoveWordPartAction>(At({0, 0, 0, 1, 1, 0}), At({0, 1, 0, 1, 0, 0}), 1);
      },
      [&] {
        // Source and target are in the same block and paragraph: "cd" moves from "abcd" to the
        // word "xy".
        return std::make_unique<MoveSymbolsAction>(At({0, 1, 0, 0, 0, 0}), At({0, 1, 0, 1, 0, 0}), 2);
      },
      [&] {
        auto removal = std::make_unique<MultipleAction>();
        removal->Add(std::make_unique<WordPartAction>(At({0, 1, 0, 0, 0, 0})));
        removal->Add(std::make_unique<WordAction>(At({0, 1, 0, 0, 0, 0})));
        return removal;
      },
      [&] {
        return std::make_unique<SymbolAction>(At({0, 1, 0, 0, 0, 0}), U'z');
      },
      [&] {
        return std::make_unique<UpdateTextBlockAction>(0, At({0, 0, 0, 0, 0, 0}));
      },
      [&] {
        return std::make_unique<RemoveTextBlocksAction>(At({0, 1, 0, 0, 0, 0}));
      },
      [&] {
        return std::make_unique<MergeTextBlocksAction>(At({0, 0, 0, 0, 0, 0}), 3);
      },
  };
  // Six rounds over nine kinds of step give 54 applies and 54 reverts, each preceded by a render
  // request.
  for (int round = 0; round < 6; ++round) {
    for (const auto& make : steps) {
      const float zoom = 10.0f + static_cast<float>(round);
      page_->RequestRender(screen, zoom, 0.0f, visible, nullptr);
      // Made anew each time, from the model as the previous revert left it.
      const std::unique_ptr<RollableAction> step = make();
      step->Apply(document_.get());
      // The second request lets a drawing overlap the revert as well, not just the apply.
      page_->RequestRender(screen, zoom, 0.0f, visible, nullptr);
      step->Revert(document_.get());
    }
  }
  // The last request comes after the last revert, so the rendering checked below can show the
  // final state. The wait returns false if the worker is not done within 60 seconds.
  page_->RequestRender(screen, 10.0f, 0.0f, visible, nullptr);
  EXPECT_TRUE(renderer.WaitUntilIdle(std::chrono::seconds(60)));
  EXPECT_TRUE(page_->IsRendered()) << "the worker draws the page as it stands";
  EXPECT_EQ(Shapes(), kStart);
  EXPECT_EQ(Content(), start_);
}

}  // namespace
}  // namespace text_structure_actions_test
}  // namespace Core
