// The geometry and attribute steps of text edits over pages whose blocks the test lays down: the
// font-size ladder, moving, turning and resizing blocks, the scale and indent steps, the size,
// font and colour change of a phrase and the separator restyle, each applied and reverted on the
// model and on the page content.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/color/color.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/text/phrase.h"
#include "core/document/history/action_history.h"
#include "core/document/history/multiple_action.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/text/actions/change_font_action.h"
#include "core/text/actions/change_space_action.h"
#include "core/text/actions/change_text_block_rotate.h"
#include "core/text/actions/change_text_block_width.h"
#include "core/text/actions/increase_font_size_action.h"
#include "core/text/actions/move_text_block_action.h"
#include "core/text/actions/next_font_size.h"
#include "core/text/actions/paragraph_indents_action.h"
#include "core/text/actions/paragraph_scale_action.h"
#include "core/text/actions/rotate_text_block_action.h"
#include "core/text/actions/tests/text_edit_fixture.h"
#include "core/text/actions/text_block_scale_action.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/actions/word_part_scale_action.h"
#include "core/text/caret.h"
#include "core/textmodel/phrase_font_attributes.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace text_attribute_actions_test {
namespace {

// Block 0: "one two|three four" / "five six seven eight nine ten"; block 1: "abcd xy".
const std::vector<TextTest::PageSpec> kPages = {{
    {72, 700, {"one two|three four", "five six seven eight nine ten"}},
    {72, 500, {"abcd xy"}},
}};

// The turn of a matrix in degrees, counter-clockwise.
double AngleOf(const Math::Matrix& m) {
  // The ratio of b to a gives the turn, so an even scale in the matrix drops out: a = 0 and b = 10
  // give 90. The result lies between -180 and 180.
  const auto e = m.GetElements();
  return std::atan2(e.b, e.a) * 180.0 / 3.14159265358979;
}

// Gives each test a fresh page with the two blocks above, reached by fixed indices. The content
// bytes are kept at the start, so a test can show that undo restores what is written as well as
// the model.
class TextAttributeActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextTest::WritePdf(folder_ / "text.pdf", kPages);
    document_ = std::make_unique<KeloTest::OpenDocument>(TextEditTest::Services());
    ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
    pages_ = std::make_unique<PageContainer>(*document_);
    page_ = pages_->GetTextPage(0);
    ASSERT_NE(page_, nullptr);
    // The tests address blocks, words and parts by number, so a different division of the page
    // must stop them here.
    ASSERT_EQ(page_->GetTextBlockCount(), 2);
    start_ = Content();
  }
  TextPosition At(TextIndices indices) const { return TextPosition(pages_.get(), indices); }
  std::string Content() const { return TextEditTest::ContentBytes(*document_, 0); }
  TextBlock& Block(int index) const { return page_->GetTextBlock(index); }
  Paragraph& ParagraphOf(int block, int paragraph) const {
    return Block(block).GetParagraph(static_cast<std::size_t>(paragraph));
  }
  Word& WordOf(int block, int paragraph, int word) const {
    return ParagraphOf(block, paragraph).GetWord(static_cast<std::size_t>(word));
  }
  // Indices run block, paragraph, word, part: 0, 0, 1, 1 is "three", the second part of
  // "two|three". Only real parts can be asked for, not the separator slot behind them.
  CPhrase& PartPhrase(int block, int paragraph, int word, int part) const {
    return *WordOf(block, paragraph, word).GetPart(static_cast<std::size_t>(part)).GetPhrase();
  }
  // The cast to a reference throws when the document's caret is of another class, so no null check
  // is needed.
  CCaret& Caret() const { return dynamic_cast<CCaret&>(document_->GetCaret()); }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::unique_ptr<PageContainer> pages_;
  Page* page_ = nullptr;
  std::string start_;
};

TEST(NextFontSizeTest, TheLadderStepsByOneTwoOrTenAndNeverGoesBelowOne) {
  struct Row {
    float size;
    float up;
    float down;
  };
  // 10 and 72 have different steps up and down. 13 goes to 15 or 11, so sizes are not snapped to
  // even numbers. 1.5, 1 and 0.5 going down would end at 0.5, 0 and -0.5, and all three give 1.
  const Row rows[] = {
      {10, 12, 9}, {72, 82, 70}, {13, 15, 11}, {1.5f, 2.5f, 1}, {90, 100, 80}, {5, 6, 4}, {1, 2, 1}, {0.5f, 1.5f, 1},
  };
  for (const Row& row : rows) {
    EXPECT_FLOAT_EQ(NextFontSize(row.size, true), row.up) << row.size;
    EXPECT_FLOAT_EQ(NextFontSize(row.size, false), row.down) << row.size;
  }
}

// Runs the move as part of a whole edit: a record of the block, the move of the frame, then a
// layout. Each step is applied by hand before it is added, so the edit itself is only reverted.
TEST_F(TextAttributeActionsTest, MovingABlockMovesItsFrameAndUndoGivesTheContentBack) {
  const Math::Point origin = Block(1).GetOrigin();
  MultipleAction edit;
  auto record = std::make_unique<UpdateTextBlockAction>(1, At({0, 1, 0, 0, 0, 0}));
  record->Apply(document_.get());
  edit.Add(std::move(record));
  auto move = std::make_unique<MoveTextBlockAction>(*pages_, 0, 1, Math::Point(origin.x + 30, origin.y - 20));
  // The edit takes ownership of the step below. This pointer stays usable because the edit lives
  // to the end of the test.
  MoveTextBlockAction* moved = move.get();
  move->Apply(document_.get());
  EXPECT_EQ(move->GetMode(), 0);
  edit.Add(std::move(move));
  // Must run after the move, since it lays the words out in the frame as it then stands.
  auto layout = std::make_unique<UpdateTextBlockActionInv>(1, At({0, 1, 0, 0, 0, 0}));
  layout->Apply(document_.get());
  edit.Add(std::move(layout));
  EXPECT_FLOAT_EQ(Block(1).GetOrigin().x, origin.x + 30);
  // The layout put the words where the frame now is.
  const Math::Point word = PartPhrase(1, 0, 0, 0).GetOrigin();
  EXPECT_NEAR(word.x, origin.x + 30, 0.01);
  const ActionLocation at = moved->GetApplyLocation();
  EXPECT_EQ(at.page, 0);
  // The reported point is the block's centre: the shifted left edge plus half the width.
  EXPECT_NEAR(at.point.x, origin.x + 30 + Block(1).GetWidth() / 2, 0.01);

  edit.Revert(document_.get());
  EXPECT_EQ(moved->GetMode(), 1);
  // Compared exactly, without a tolerance: the old origin is stored and put back, not computed by
  // subtracting the shift.
  EXPECT_EQ(Block(1).GetOrigin(), origin);
  EXPECT_EQ(Content(), start_);
}

TEST_F(TextAttributeActionsTest, TurningABlockTurnsItsPhrasesOneWayOrTheOther) {
  // The turn is measured against the phrase's own starting angle, so the check does not assume
  // that it starts at 0.
  const float before = AngleOf(PartPhrase(1, 0, 0, 0).GetParams().matrix);
  RotateTextBlockAction rotate(*pages_, 0, 1, 90);
  rotate.Apply(document_.get());
  EXPECT_FLOAT_EQ(Block(1).GetAngle(), 90);
  EXPECT_NEAR(AngleOf(PartPhrase(1, 0, 0, 0).GetParams().matrix), before + 90, 0.01);
  EXPECT_TRUE(rotate.GetApplyLocation().HasPoint());
  rotate.Revert(document_.get());
  EXPECT_FLOAT_EQ(Block(1).GetAngle(), 0);
  EXPECT_NEAR(AngleOf(PartPhrase(1, 0, 0, 0).GetParams().matrix), before, 0.01);

  // The property step turns the block's own separators as well, and reports no place.
  ChangeTextBlockRotate turn(*pages_, 0, 1, 45);
  turn.Apply(document_.get());
  EXPECT_FLOAT_EQ(Block(1).GetAngle(), 45);
  EXPECT_FALSE(turn.GetApplyLocation().HasPoint());
  // This separator has a phrase of its own, which RotateTextBlockAction leaves for the next
  // layout. No layout runs here, so the 45 degrees must come from this step itself.
  const CPhrase* own = WordOf(1, 0, 1).GetTrailingSymbol().GetPhrase();
  EXPECT_NEAR(AngleOf(own->GetParams().matrix), 45, 0.01);
  turn.Revert(document_.get());
  EXPECT_FLOAT_EQ(Block(1).GetAngle(), 0);
}

// Runs the same narrowing with and without the flag. With it, a right indent shrinks by as much as
// the line no longer fits, down to 0; without it, only the block's width changes.
TEST_F(TextAttributeActionsTest, ANarrowerBlockGivesUpRightIndentOnlyWithThePerParagraphFlag) {
  const float widest = ParagraphOf(0, 1).GetWord(0).GetWidth();
  // Right indents of 40 and 5: the new width leaves the first paragraph's line 12 points short.
  std::vector<ParagraphIndents> indents(2);
  indents[0].rightIndent = 40;
  indents[1].rightIndent = 5;
  for (bool perParagraph : {true, false}) {
    SCOPED_TRACE(perParagraph ? "per paragraph" : "block only");
    // Set again for each pass, so that the second does not depend on the first one's revert.
    for (int p = 0; p < 2; ++p) ParagraphOf(0, p).SetIndents(indents[static_cast<std::size_t>(p)]);
    const float width = Block(0).GetWidth();
    float longest = 0;
    // Adds up all words of the first paragraph, which takes it as one unbroken line.
    for (std::size_t l = 0; l < ParagraphOf(0, 0).GetWordCount(); ++l)
      longest += ParagraphOf(0, 0).GetWord(l).GetWidth();
    // The line and its indent of 40 need longest + 40, which is 12 more than this width, so the
    // flag should leave 40 - 12 = 28.
    const float target = longest + 28;
    ChangeTextBlockWidth change(*pages_, 0, 0, target, perParagraph);
    change.Apply(document_.get());
    EXPECT_FLOAT_EQ(Block(0).GetWidth(), std::max(target, widest + 40));
    if (perParagraph) {
      EXPECT_NEAR(ParagraphOf(0, 0).GetIndents().rightIndent, 28, 0.01) << "reduced by the excess";
      EXPECT_FLOAT_EQ(ParagraphOf(0, 1).GetIndents().rightIndent, 0) << "its line is wider than the block: none left";
    } else {
      // Without the flag the indent stays at 40, although line and indent together no longer fit.
      EXPECT_FLOAT_EQ(ParagraphOf(0, 0).GetIndents().rightIndent, 40);
    }
    EXPECT_TRUE(page_->IsModified());
    change.Revert(document_.get());
    EXPECT_FLOAT_EQ(Block(0).GetWidth(), width);
    EXPECT_FLOAT_EQ(ParagraphOf(0, 0).GetIndents().rightIndent, 40);
    EXPECT_FLOAT_EQ(ParagraphOf(0, 1).GetIndents().rightIndent, 5);
  }
  // An indent larger than the whole excess stops at 0.
  ParagraphOf(0, 0).SetIndents(ParagraphIndents{0, 0, 3, 0});
  // Never applied: the constructor already works out the new right indents. The line exceeds 10
  // points by far more than the indent of 3, and the result is 0, not a negative indent.
  ChangeTextBlockWidth tight(*pages_, 0, 0, 10, true);
  EXPECT_FLOAT_EQ(tight.GetNewRightIndents()[0], 0);
}

// Shows that the step has no direction of its own: what counts is the number of runs, not whether
// they were called apply or revert.
TEST_F(TextAttributeActionsTest, IndentsExchangedTwiceAreAsBefore) {
  const ParagraphIndents before{1, 2, 3, 4};
  ParagraphOf(0, 1).SetIndents(before);
  const ParagraphIndents other{5, 6, 7, -8};
  ParagraphIndentsAction exchange(At({0, 0, 1, 0, 0, 0}), other);
  exchange.Apply(document_.get());
  EXPECT_EQ(ParagraphOf(0, 1).GetIndents(), other);
  exchange.Revert(document_.get());
  EXPECT_EQ(ParagraphOf(0, 1).GetIndents(), before);
  // After the revert the step holds `other` again, so the first of these runs sets it and the
  // second brings `before` back.
  exchange.Apply(document_.get());
  exchange.Apply(document_.get());
  EXPECT_EQ(ParagraphOf(0, 1).GetIndents(), before) << "two runs in one direction undo each other too";
}

// Uses factor 2 on four different indents, one of them negative, so a value that was skipped,
// swapped or clamped at 0 would show.
TEST_F(TextAttributeActionsTest, AParagraphScaleScalesIndentsAndOnlyAnExactSpacing) {
  struct Row {
    std::int32_t mode;
    float spacing;
    float scaled;
  };
  // Only the exact spacing doubles, from 14 to 28. Mode 7 stands for a value that is neither of
  // the two named ones: its spacing stays 3 and the mode itself must pass through unchanged.
  const Row rows[] = {{ELSM_Multiple, 1.5f, 1.5f}, {ELSM_Exact, 14, 28}, {7, 3, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    ParagraphOf(0, 0).SetIndents(ParagraphIndents{1, 2, 3, -4});
    ParagraphOf(0, 0).SetLineSpacing(row.mode, row.spacing);
    ParagraphScaleAction scale(At({0, 0, 0, 0, 0, 0}), 2);
    scale.Apply(document_.get());
    EXPECT_EQ(ParagraphOf(0, 0).GetIndents(), (ParagraphIndents{2, 4, 6, -8}));
    EXPECT_EQ(ParagraphOf(0, 0).GetLineSpacingMode(), row.mode);
    EXPECT_FLOAT_EQ(ParagraphOf(0, 0).GetLineSpacing(), row.scaled);
    scale.Revert(document_.get());
    EXPECT_EQ(ParagraphOf(0, 0).GetIndents(), (ParagraphIndents{1, 2, 3, -4}));
    EXPECT_FLOAT_EQ(ParagraphOf(0, 0).GetLineSpacing(), row.spacing);
  }
}

// Checks both targets of the step: a part index behind the last part reaches the word's separator,
// and a lower one reaches the part itself.
TEST_F(TextAttributeActionsTest, AWordPartScaleInTheGapScalesTheSeparator) {
  TrailingSymbol& trailing = WordOf(0, 0, 0).GetTrailingSymbol();
  // Values other than 0, since a scaled 0 would prove nothing: with factor 1.5 the rise goes from
  // 2 to 3 and the extra width from 3 to 4.5.
  trailing.SetRise(2);
  trailing.SetExtraWidth(3);
  CPhrase& separator = *trailing.GetPhrase();
  const float size = separator.GetEffectiveFontSize();
  const float partSize = PartPhrase(0, 0, 0, 0).GetEffectiveFontSize();
  // Word 0 has the single part "one" at index 0, so part index 1 is its separator slot.
  WordPartScaleAction scale(At({0, 0, 0, 0, 1, 0}), 1.5f);
  scale.Apply(document_.get());
  EXPECT_FLOAT_EQ(separator.GetEffectiveFontSize(), size * 1.5f);
  EXPECT_FLOAT_EQ(trailing.GetRise(), 3);
  EXPECT_FLOAT_EQ(trailing.GetExtraWidth(), 4.5f);
  EXPECT_FLOAT_EQ(PartPhrase(0, 0, 0, 0).GetEffectiveFontSize(), partSize) << "the word part stays";
  scale.Revert(document_.get());
  EXPECT_FLOAT_EQ(separator.GetEffectiveFontSize(), size);
  EXPECT_FLOAT_EQ(trailing.GetRise(), 2);
  EXPECT_FLOAT_EQ(trailing.GetExtraWidth(), 3);

  // On a part: its phrase, rise and spacing.
  WordPart& part = WordOf(0, 0, 1).GetPart(1);
  part.SetSpacing(1);
  // Word 1 is "two|three", so here index 1 is a real part: its size goes from 10 to 20 and its
  // spacing from 1 to 2.
  WordPartScaleAction onPart(At({0, 0, 0, 1, 1, 0}), 2);
  onPart.Apply(document_.get());
  EXPECT_FLOAT_EQ(part.GetPhrase()->GetEffectiveFontSize(), 20);
  EXPECT_FLOAT_EQ(part.GetSpacing(), 2);
  onPart.Revert(document_.get());
  EXPECT_FLOAT_EQ(part.GetSpacing(), 1);
  EXPECT_EQ(Content(), start_);
}

// The refusal comes from the constructor, before anything on the page is touched. A negative
// factor is turned away like 0, although one could divide by it.
TEST_F(TextAttributeActionsTest, ABlockScaleRefusesAFactorItCannotDivideBy) {
  for (float factor : {0.0f, -1.0f}) {
    EXPECT_THROW((void)TextBlockScaleAction(At({0, 0, 0, 0, 0, 0}), factor), std::invalid_argument) << factor;
  }
  const float width = Block(0).GetWidth();
  TextBlockScaleAction scale(At({0, 0, 0, 0, 0, 0}), 2);
  scale.Apply(document_.get());
  EXPECT_FLOAT_EQ(Block(0).GetWidth(), width * 2);
  scale.Revert(document_.get());
  EXPECT_FLOAT_EQ(Block(0).GetWidth(), width);
}

// Old and new size are known before the apply, because the constructor reads the phrase and takes
// the next rung, from 10 to 12. The step must therefore be built when the text already has the
// size it is to start from.
TEST_F(TextAttributeActionsTest, AFontSizeStepTakesTheNextRungAndGivesTheSizeBack) {
  IncreaseFontSizeAction up(At({0, 0, 0, 1, 1, 0}), true);
  EXPECT_FLOAT_EQ(up.GetOldSize(), 10);
  EXPECT_FLOAT_EQ(up.GetNewSize(), 12);
  up.Apply(document_.get());
  EXPECT_FLOAT_EQ(PartPhrase(0, 0, 1, 1).GetEffectiveFontSize(), 12);
  // "two" and "three" form one word, yet only "three" grows: the step works on a part, not on a
  // word.
  EXPECT_FLOAT_EQ(PartPhrase(0, 0, 1, 0).GetEffectiveFontSize(), 10) << "only the part at the position";
  up.Revert(document_.get());
  EXPECT_FLOAT_EQ(PartPhrase(0, 0, 1, 1).GetEffectiveFontSize(), 10);
  EXPECT_EQ(Content(), start_);
}

// Attributes left unset mean "keep". The step must not write them, or a pure size change would
// also replace the font or the colour.
TEST_F(TextAttributeActionsTest, AFontChangeWithOnlyASizeChangesNeitherFontNorColour) {
  CPhrase& phrase = PartPhrase(0, 0, 0, 0);
  // Taken before the change, so the checks below compare with the phrase's real font and fill and
  // not with assumed defaults.
  const auto font = phrase.GetTextState().font.GetFont();
  const auto fill = phrase.GetParams().fillColor;
  FontAttributes size;
  size.size = 18;
  ChangeFontAction change(At({0, 0, 0, 0, 0, 0}), size);
  EXPECT_FALSE(change.ChangesFont());
  EXPECT_FALSE(change.ChangesColor());
  change.Apply(document_.get());
  EXPECT_FLOAT_EQ(phrase.GetEffectiveFontSize(), 18);
  EXPECT_EQ(phrase.GetTextState().font.GetFont(), font);
  EXPECT_EQ(phrase.GetParams().fillColor, fill);
  EXPECT_FLOAT_EQ(Caret().GetTypingAttributes().size, 18) << "the size applied goes to the typing attributes";
  change.Revert(document_.get());
  EXPECT_FLOAT_EQ(phrase.GetEffectiveFontSize(), 10);
  // Revert also sets the caret's typing size, to the phrase's old 10, so text typed after an undo
  // does not come out at 18.
  EXPECT_FLOAT_EQ(Caret().GetTypingAttributes().size, 10);
  EXPECT_EQ(Content(), start_);
}

// Looks at the written operators, because the model alone would not show which colour space was
// chosen.
TEST_F(TextAttributeActionsTest, AGreyIsWrittenAsDeviceGrayAndAnyOtherColourAsRgb) {
  struct Row {
    std::uint32_t argb;
    const char* written;
  };
  // 0x80 is 128 of 255, about 0.502, hence the pattern 0.50 with more digits allowed. Red may be
  // written as 1 or 1.0. The leading group stops a match from starting in the middle of a longer
  // number.
  const Row rows[] = {{0xFF808080u, R"((^|\s)0\.50\d* g\s)"}, {0xFFFF0000u, R"((^|\s)1(\.0)? 0(\.0)? 0(\.0)? rg\s)"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.written);
    FontAttributes colour;
    colour.SetColor(row.argb);
    ChangeFontAction change(At({0, 1, 0, 1, 0, 0}), colour);
    EXPECT_TRUE(change.ChangesColor());
    change.Apply(document_.get());
    EXPECT_TRUE(std::regex_search(Content(), std::regex(row.written))) << Content();
    change.Revert(document_.get());
    EXPECT_EQ(Content(), start_);
  }
}

// A new family changes the character codes, not just the font, so text, font, codes and colour are
// each checked both ways.
TEST_F(TextAttributeActionsTest, AnotherFamilyReencodesTheCharactersAndRevertGivesAllBack) {
  FontAttributes attributes;
  attributes.family = {"Liberation Serif", 1};
  attributes.style = 1;
  attributes.SetColor(0xFF0000FFu);
  CPhrase& phrase = PartPhrase(0, 0, 1, 0);
  // A copy of the font state, as the phrase's own is replaced by the change and could not serve
  // for comparison.
  const CCore_Font font = phrase.GetTextState().font;
  // Kept as a string of its own, so it still holds the old codes after the phrase has been
  // re-encoded.
  const std::string codes(phrase.GetChars().Codes());
  {
    ChangeFontAction change(At({0, 0, 0, 1, 0, 0}), attributes);
    // Without the installed family the step finds no font to change to, and the checks below would
    // have nothing to test.
    if (!change.ChangesFont()) GTEST_SKIP() << "no installed Liberation Serif";
    change.Apply(document_.get());
    EXPECT_EQ(phrase.GetText(), L"two");
    EXPECT_NE(phrase.GetTextState().font.GetFont(), font.GetFont());
    EXPECT_NE(phrase.GetTextState().font.GetName(), font.GetName());
    EXPECT_NE(phrase.GetTextState().font.GetFont()->GetFamily().name.find("Liberation"), std::string::npos);
    EXPECT_NE(std::string(phrase.GetChars().Codes()), codes) << "two-byte codes of the composite font";
    EXPECT_EQ(GetPhraseFontAttributes(phrase).GetColor(), 0xFF0000FFu);
    change.Revert(document_.get());
    // Font and name are checked separately: the same font under another name would still alter the
    // written content.
    EXPECT_EQ(phrase.GetTextState().font.GetFont(), font.GetFont());
    EXPECT_EQ(phrase.GetTextState().font.GetName(), font.GetName());
    EXPECT_EQ(std::string(phrase.GetChars().Codes()), codes);
    EXPECT_EQ(Content(), start_);
    // Applied again and destroyed while applied: the step lets go of the characters it holds.
    change.Apply(document_.get());
  }
  // Read after the step is destroyed: the phrase must still own its characters, whatever the step
  // held at that moment.
  EXPECT_EQ(phrase.GetText(), L"two");
}

TEST_F(TextAttributeActionsTest, ASeparatorTakesTheStyleOfItsNeighbourAndGivesItBack) {
  // The separator after "one" in the style of the part "three" made larger.
  IncreaseFontSizeAction larger(At({0, 0, 0, 1, 1, 0}), true);
  // Makes the neighbour differ from the separator, 12 against 10. With equal sizes the restyle
  // could do nothing and still pass.
  larger.Apply(document_.get());
  // Taken after the enlargement, which is not undone here, so the content is compared with this
  // state and not with the start.
  const std::string before = Content();
  CPhrase& separator = *WordOf(0, 0, 0).GetTrailingSymbol().GetPhrase();
  const float size = separator.GetEffectiveFontSize();
  // The position names the separator slot of "one", and the second argument is the part whose
  // style it takes over.
  ChangeSpaceAction space(At({0, 0, 0, 0, 1, 0}), WordOf(0, 0, 1).GetPart(1));
  space.Apply(document_.get());
  EXPECT_FLOAT_EQ(separator.GetEffectiveFontSize(), 12);
  // Only the style changes hands; the separator keeps its own character.
  EXPECT_EQ(separator.GetText(), L" ");
  space.Revert(document_.get());
  EXPECT_FLOAT_EQ(separator.GetEffectiveFontSize(), size);
  EXPECT_EQ(separator.GetText(), L" ");
  EXPECT_EQ(Content(), before);
}

// The caret's queries and range edits.
class CaretAttributesTest : public TextAttributeActionsTest {
 protected:
  // The base set-up must run first, since it loads the document that owns the caret. Edits then go
  // through the caret's own page container while the inherited helpers read through the fixture's,
  // so the tests rely on both reaching the same blocks.
  void SetUp() override {
    TextAttributeActionsTest::SetUp();
    ASSERT_TRUE(Caret().BindPageContainer());
    caretPages_ = &Caret().GetPageContainer();
  }
  // Lets the caret go while the document still exists: the fixture's members are destroyed only
  // after this.
  void TearDown() override { Caret().Detach(); }
  TextPosition CaretAt(TextIndices indices) const { return TextPosition(caretPages_, indices); }
  // The anchor is where the selection began and may lie behind the position, which is how a
  // backward selection is made.
  void Select(TextIndices anchor, TextIndices position) {
    Caret().SetAnchor(CaretAt(anchor));
    Caret().SetPosition(CaretAt(position));
  }
  // "three" at 12 points, everything else at 10.
  void Enlarge() {
    IncreaseFontSizeAction larger(CaretAt({0, 0, 0, 1, 1, 0}), true);
    larger.Apply(document_.get());
  }

  const PageContainer* caretPages_ = nullptr;
};

TEST_F(CaretAttributesTest, TheSelectionAnswersWhatItsWordPartsShare) {
  Enlarge();
  struct Row {
    const char* name;
    TextIndices anchor;
    TextIndices position;
    float size;
  };
  // With "three" at 12, a range from "two" into "three" covers two sizes and answers with the keep
  // value. A range that ends at the start of "three" covers none of its characters, so the answer
  // is still 10.
  const Row rows[] = {
      {"inside one part", {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 3}, 12},
      {"over two sizes", {0, 0, 0, 1, 0, 1}, {0, 0, 0, 1, 1, 2}, FontAttributes::kKeepSize},
      {"ending at the start of a part", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 0}, 10},
      {"made backwards, caret at a part start", {0, 0, 0, 2, 0, 2}, {0, 0, 0, 1, 1, 0}, 10},
      {"made backwards, caret inside a part", {0, 0, 0, 2, 0, 2}, {0, 0, 0, 1, 1, 1}, 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Select(row.anchor, row.position);
    const FontAttributes attributes = Caret().GetTextProperties();
    EXPECT_FLOAT_EQ(attributes.size, row.size);
    EXPECT_EQ(attributes.family, GetPhraseFontAttributes(PartPhrase(0, 0, 0, 0)).family) << "shared by all";
    EXPECT_FALSE(attributes.family.name.empty());
    EXPECT_EQ(attributes.GetColor(), 0xFF000000u);
  }
  // Without a selection: the typing attributes as they are, keep values included.
  Caret().CollapseSelection();
  FontAttributes typing;
  typing.size = 33;
  // Only the size is set, so the merge replaces just that; the style compared below is whatever
  // the typing attributes already had.
  Caret().MergeTypingAttributes(typing);
  EXPECT_FLOAT_EQ(Caret().GetTextProperties().size, 33);
  EXPECT_EQ(Caret().GetTextProperties().style, Caret().GetTypingAttributes().style);

  // Ranges: the attributes common to all of them.
  const std::vector<CCaret::Range> ranges = {{CaretAt({0, 0, 0, 1, 1, 3}), CaretAt({0, 0, 0, 1, 1, 1})},
                                             {CaretAt({0, 1, 0, 0, 0, 0}), CaretAt({0, 1, 0, 0, 0, 2})}};
  // The first range runs backwards inside "three", from 3 to 1, and still gives 12. Together with
  // "abcd" at 10 no size is shared, so the pair gives the keep value.
  EXPECT_FLOAT_EQ(Caret().GetRangesTextProperties({ranges[0]}).size, 12);
  EXPECT_FLOAT_EQ(Caret().GetRangesTextProperties(ranges).size, FontAttributes::kKeepSize);
}

// Without a colour the fill is one grey component, 0. With one, red, green and blue are divided by
// 255: FF, 80 and 00 give 1, 128/255 and 0, and the alpha byte is not among the components.
TEST(CaretFillColorTest, NewTextIsFilledWithTheAttributesColourOrBlack) {
  GraphicsStateParams params;
  FontAttributes none;
  CCaret::ApplyFillColor(none, params);
  ASSERT_TRUE(params.fillColor);
  EXPECT_EQ(params.fillColor->GetComponents(), std::vector<float>{0});
  FontAttributes red;
  red.SetColor(0xFFFF8000u);
  CCaret::ApplyFillColor(red, params);
  EXPECT_EQ(params.fillColor->GetComponents(), (std::vector<float>{1, 128 / 255.0f, 0}));
}

// Separates a style number that cannot exist, which throws, from one that is merely unset or
// belongs to an unknown family, which counts as available.
TEST_F(CaretAttributesTest, AStyleOutsideTheFourIsAProgrammingError) {
  for (std::int32_t style : {-2, 4}) {
    FontAttributes attributes;
    attributes.style = style;
    try {
      Caret().IsStyleAvailable(attributes, CaretAt({0, 0, 0, 0, 0, 0}));
      // Reached only if the call did not throw. The try block is used because the message is
      // checked as well as the type.
      ADD_FAILURE() << style;
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), "Wrong FontFamily style");
    }
  }
  FontAttributes keep;
  EXPECT_TRUE(Caret().IsStyleAvailable(keep, CaretAt({0, 0, 0, 0, 0, 0})));
  FontAttributes family;
  family.family = {"No Such Family", 1};
  family.style = 3;
  EXPECT_TRUE(Caret().IsStyleAvailable(family, CaretAt({0, 0, 0, 0, 0, 0}))) << "the family itself changes";
}

// Works on a range that begins and ends inside parts. The ends have to be split first, or the size
// change would spill over onto "th" and "cd".
TEST_F(CaretAttributesTest, ASizeStepOverTwoBlocksSplitsTheEndsGroupsPerBlockAndUndoesToTheBytes) {
  // From inside "three" to inside "abcd".
  Select({0, 0, 0, 1, 1, 2}, {0, 1, 0, 0, 0, 2});
  auto edit = Caret().StepFontSizeInRange(*caretPages_, true, Caret().GetAnchor(), Caret().GetPosition());
  EXPECT_EQ(TextEditTest::Shape(Block(0)), "one two|th|ree four/five six seven eight nine ten");
  EXPECT_EQ(TextEditTest::Shape(Block(1)), "ab|cd xy");
  // Two splits, then one group per block.
  EXPECT_EQ(edit->GetStepCount(), 4u);
  // After the split, word 1 is "two", "th" and "ree" at part indices 0, 1 and 2, so index 1 is now
  // the piece left outside the range.
  EXPECT_FLOAT_EQ(PartPhrase(0, 0, 1, 1).GetEffectiveFontSize(), 10) << "before the range";
  EXPECT_FLOAT_EQ(PartPhrase(0, 0, 1, 2).GetEffectiveFontSize(), 12);
  // "ten" is the last word of block 0, so the change runs through its second paragraph to the end.
  EXPECT_FLOAT_EQ(PartPhrase(0, 1, 5, 0).GetEffectiveFontSize(), 12);
  EXPECT_FLOAT_EQ(PartPhrase(1, 0, 0, 0).GetEffectiveFontSize(), 12);
  EXPECT_FLOAT_EQ(PartPhrase(1, 0, 0, 1).GetEffectiveFontSize(), 10) << "after the range";
  // The caret holds the range as split.
  EXPECT_EQ(Caret().GetAnchor().GetIndices(), (TextIndices{0, 0, 0, 1, 2, 0}));
  EXPECT_EQ(Caret().GetPosition().GetIndices(), (TextIndices{0, 1, 0, 0, 1, 0}));
  // Undo has to join the split parts again as well as restore the sizes, otherwise the shape would
  // keep its extra bars.
  edit->Revert(document_.get());
  EXPECT_EQ(TextEditTest::Shape(Block(0)), "one two|three four/five six seven eight nine ten");
  EXPECT_EQ(Content(), start_);
}

// The range ends in the separator slot of the paragraph's last word. That separator counts as
// selected, while the words of the next paragraph do not.
TEST_F(CaretAttributesTest, ARangeEndingOnAParagraphsSeparatorChangesItToo) {
  // "four" with the separator that ends the first paragraph.
  const TextPosition start = CaretAt({0, 0, 0, 2, 0, 0});
  // "four" has one part, so part index 1 is the slot behind it.
  const TextPosition end = CaretAt({0, 0, 0, 2, 1, 0});
  ASSERT_TRUE(end.IsParagraphEnd());
  Select(start.GetIndices(), end.GetIndices());
  auto edit = Caret().StepFontSizeInRange(*caretPages_, true, start, end);
  EXPECT_FLOAT_EQ(WordOf(0, 0, 2).GetTrailingSymbol().GetPhrase()->GetEffectiveFontSize(), 12);
  EXPECT_FLOAT_EQ(PartPhrase(0, 1, 0, 0).GetEffectiveFontSize(), 10) << "the next paragraph stays";
  edit->Revert(document_.get());
  EXPECT_EQ(Content(), start_);
}

TEST_F(CaretAttributesTest, StepsDownStopAtOnePoint) {
  FontAttributes tiny;
  tiny.size = 1;
  // Sets up the starting size and is never reverted; the change stays when the temporary step is
  // gone.
  ChangeFontAction(CaretAt({0, 1, 0, 0, 0, 0}), tiny).Apply(document_.get());
  // Runs from the start of "abcd" to the start of "xy", so it covers the word and the separator
  // between them.
  Select({0, 1, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 0});
  auto edit = Caret().StepFontSizeInRange(*caretPages_, false, Caret().GetAnchor(), Caret().GetPosition());
  EXPECT_FLOAT_EQ(PartPhrase(1, 0, 0, 0).GetEffectiveFontSize(), 1);
  // Each phrase steps from its own size: the word is held at 1, while the separator was still at
  // 10 and goes to 9.
  EXPECT_FLOAT_EQ(WordOf(1, 0, 0).GetTrailingSymbol().GetPhrase()->GetEffectiveFontSize(), 9) << "the separator";
}

// Unlike StepFontSizeInRange, whose edit the tests above revert themselves, this call puts its
// edit into the document's history.
TEST_F(CaretAttributesTest, TheSelectionsSizeStepIsOneUndoStep) {
  Select({0, 1, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 0});
  Caret().StepSelectionFontSize(true);
  EXPECT_FLOAT_EQ(PartPhrase(1, 0, 0, 0).GetEffectiveFontSize(), 12);
  ActionHistory& history = document_->GetActionHistory();
  ASSERT_TRUE(history.CanUndo());
  history.Undo(document_.get());
  // The history is empty after one undo, so word and separator were changed under a single entry.
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FLOAT_EQ(PartPhrase(1, 0, 0, 0).GetEffectiveFontSize(), 10);
  EXPECT_EQ(Content(), start_);
  // Without a selection nothing happens.
  Caret().CollapseSelection();
  Caret().StepSelectionFontSize(true);
  // The history was emptied above, so any entry found now would come from this call, even one that
  // changed nothing.
  EXPECT_FALSE(history.CanUndo());
}

// Counts table builds around repeated lookups: many lookups must share one table, and a new
// document font must make it stale.
TEST_F(CaretAttributesTest, TheCaretsFontLookupBuildsItsTableOnceUntilTheDocumentGainsAFont) {
  FontLookup& lookup = Caret().GetFontLookup();
  EXPECT_EQ(&Caret().GetFontLookup(), &lookup);
  FontFamilyStyles styles;
  // Only differences from this count are checked, so builds made earlier do not matter.
  const std::size_t before = lookup.GetTableBuildCount();
  for (int i = 0; i < 20; ++i) lookup.FindFontFamily({"Helvetica", 0}, styles);
  const std::size_t built = lookup.GetTableBuildCount();
  EXPECT_LE(built - before, 2u) << "the installed faces and the joined table, once each";
  for (int i = 0; i < 20; ++i) lookup.FindFontFamily({"Helvetica", 0}, styles);
  // Twenty more lookups add no build at all, which rules out a rebuild for each call.
  EXPECT_EQ(lookup.GetTableBuildCount(), built);
  // A font made from an installed face is a new document font: the table is built again, once.
  if (!lookup.GetSystemFont({"Liberation Sans", 1}, 0)) GTEST_SKIP() << "no installed Liberation Sans";
  // Read after the font was made but before the next lookup: the rebuild waits for that lookup,
  // and the second one already finds the table ready, hence exactly one more.
  const std::size_t withFont = lookup.GetTableBuildCount();
  lookup.FindFontFamily({"Helvetica", 0}, styles);
  lookup.FindFontFamily({"Helvetica", 0}, styles);
  EXPECT_EQ(lookup.GetTableBuildCount(), withFont + 1);
}

}  // namespace
}  // namespace text_attribute_actions_test
}  // namespace Core
