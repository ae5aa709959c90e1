// Text blocks over phrases in the test font (at size 10: letters 5 wide, a space 2.5, ascent 7.5,
// descent -2.5): the model's text, symbols and phrase walk, symbol edits on the phrases, and the
// layout: line fitting, alignment, line spacing, parts in a face standing in for the text's font,
// indents, width changes and the block frame.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/color/color.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/tests/test_font.h"
#include "core/content/text/text_object.h"
#include "core/document/document/repository.h"
#include "core/objects/model/pdf_objects.h"
#include "core/textmodel/phrase_font_attributes.h"
#include "core/textmodel/text_block.h"

namespace Core {
namespace text_block_test {
namespace {

using TextTest::TestFont;

// Builds phrases, words and paragraphs for the tests on one shared font and text object. text_
// owns the phrases that Phrase makes, while words and parts hold plain pointers to them. A copied
// word therefore names the same phrases, and laying out the copy moves the phrases the first word
// sees. matrix_ is copied into each new phrase's parameters, so a test that turns its text must
// set it before making any word.
class TextBlockTest : public ::testing::Test {
 protected:
  TextState State(float size) {
    TextState state;
    state.font = CCore_Font(font_, resources_.AddResource(font_));
    state.font.SetSize(size);
    return state;
  }
  // A phrase of the letters, in the text object, under the fixture's matrix.
  CPhrase* Phrase(const std::string& letters, float size = 10) {
    Math::Matrix tm;
    GraphicsStateParams params;
    // The text matrix stays at its default, so the turns, flips and scaling in these tests come
    // from matrix_ alone.
    params.matrix = matrix_;
    text_.AddPhrase(std::make_unique<CPhrase>(&text_, PDFObjectLiteral(letters), tm, State(size), params));
    // Ownership has passed to text_, so the pointer is read back from the end of its list. It
    // stays good as more phrases follow, because the list holds smart pointers and not the phrases
    // themselves.
    return text_.GetPhrases().back().get();
  }
  // The letters as one part (none when empty) with `spacing` after it, then a space phrase.
  Word MakeWord(const std::string& letters, float spacing = 0, float size = 10) {
    std::vector<WordPart> parts;
    if (!letters.empty()) {
      parts.emplace_back(0.0f, Phrase(letters, size));
      // Spacing widens the part without adding a symbol: four letters with 27.5 after them make a
      // part of 47.5, and a word of 50 with its space.
      parts.back().SetSpacing(spacing);
    }
    // Made after the letters, so that the text object lists the phrases in reading order.
    Word word(TrailingSymbol(Phrase(" ", size), 0));
    for (auto& part : parts) word.InsertPart(word.GetPartCount(), part);
    return word;
  }
  static Paragraph MakeParagraph(std::vector<Word> words, ParagraphFormat format = {}) {
    Paragraph paragraph(format);
    for (auto& word : words) paragraph.AppendWord(std::move(word));
    return paragraph;
  }
  // Cuts each character to one byte, which is enough for the ASCII letters, spaces and line ends
  // used here.
  static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
  // Reads the first part, so the word must have one; a word made from no letters has only its
  // separator.
  static float X(const Word& word) { return word.GetPart(0).GetPhrase()->GetOrigin().x; }
  static float Baseline(const Word& word) { return word.GetPart(0).GetPhrase()->GetOrigin().y; }

  std::shared_ptr<TestFont> font_ = std::make_shared<TestFont>();
  std::shared_ptr<Repository> store_ = std::make_shared<Repository>(nullptr);
  // Members are initialised in the order of their declaration, so store_ must stay above
  // resources_, which is built from it.
  PageRepository resources_{store_};
  TextObject text_;
  Math::Matrix matrix_;
};

// Each word adds a space after its symbols, and the paragraph's last space turns into the carriage
// return. The words cd, an empty one and e give "cd ", " " and "e ", so two spaces remain between
// cd and e and none before the line end.
TEST_F(TextBlockTest, TextEndsEachParagraphWithCarriageReturnAndLineFeed) {
  TextBlock block(Math::Point(0, 100), 200, 0, false);
  block.AppendParagraph(MakeParagraph({MakeWord("ab")}));
  EXPECT_EQ(Narrow(block.GetText()), "ab\r\n");
  block.AppendParagraph(MakeParagraph({MakeWord("cd"), MakeWord(""), MakeWord("e")}));
  EXPECT_EQ(Narrow(block.GetText()), "ab\r\ncd  e\r\n");
  EXPECT_EQ(Narrow(block.GetParagraph(1).GetWord(0).GetText()), "cd ");
  // A word without parts is its separator alone: a box without width.
  block.Layout();
  const Word& bare = block.GetParagraph(1).GetWord(1);
  const Math::Rectangle rect = bare.GetBoundingRect();
  EXPECT_EQ(rect.left, rect.right);
  EXPECT_FLOAT_EQ(rect.left, bare.GetTrailingSymbol().GetPhrase()->GetOrigin().x);
}

// A part keeps its symbol list and its phrase in step. Inserting x at 1 turns abc into axbc and
// moves b to index 2; with y appended there are five letters of 5, a width of 25. Removing index 1
// closes the gap, so y drops from 4 to 3.
TEST_F(TextBlockTest, SymbolEditsRenumberTheSymbolsAndChangeThePhrase) {
  WordPart part(0, Phrase("abc"));
  part.InsertSymbol(1, TextChar(State(10), std::string("x")));
  ASSERT_EQ(part.GetSymbolCount(), 4u);
  EXPECT_EQ(Narrow(part.GetPhrase()->GetText()), "axbc");
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(part.GetSymbol(i).index, static_cast<std::int32_t>(i));
  EXPECT_EQ(part.GetSymbol(2).GetUnicode(), U'b');
  part.AppendSymbol(TextChar(State(10), std::string("y")));
  EXPECT_EQ(part.GetSymbol(4).GetUnicode(), U'y');
  EXPECT_FLOAT_EQ(part.GetWidth(), 25);
  // With five symbols the last valid index is 4. The refused removal must leave the part as it
  // was, which the count after it checks.
  EXPECT_THROW(part.RemoveSymbol(5), std::out_of_range);
  EXPECT_EQ(part.GetSymbolCount(), 5u);
  EXPECT_EQ(part.RemoveSymbol(1).code, "x");
  EXPECT_EQ(Narrow(part.GetPhrase()->GetText()), "abcy");
  EXPECT_EQ(part.GetSymbol(3).index, 3);
  EXPECT_EQ(part.GetSymbol(3).GetUnicode(), U'y');

  Word word = MakeWord("z");
  // GetPart gives the word's own part and not a copy, so the removal shows in the word.
  word.GetPart(0).RemoveSymbol(0);
  EXPECT_EQ(word.GetPartCount(), 1u) << "an emptied part stays in its word";
  EXPECT_EQ(word.GetPart(0).GetSymbolCount(), 0u);
  EXPECT_TRUE(word.GetPart(0).GetPhrase()->GetChars().empty());
}

TEST_F(TextBlockTest, SymbolsCompareWithAndWithoutCase) {
  const Symbol capital{Phrase("A"), 0};
  EXPECT_TRUE(capital.EqualsIgnoreCase(U'a'));
  EXPECT_FALSE(capital.Equals(U'a'));
  EXPECT_TRUE(capital.Equals(U'A'));
  // Next just steps the index and does not stop at the phrase's end: 1 is already past the single
  // letter of this phrase.
  EXPECT_EQ(capital.Next().index, 1);
  EXPECT_EQ(capital.Next().Prev(), capital);
}

// A separator can point at a phrase of the text object or hold a phrase of its own. The iterator,
// GetSymbols and ContainsPhrase take in both kinds, while GetPhrases leaves out the separator's
// own.
TEST_F(TextBlockTest, ThePhraseWalkIncludesOwnSeparatorsThatGetPhrasesLeavesOut) {
  Word two = MakeWord("ab");
  two.InsertPart(1, WordPart(0, Phrase("cd")));
  Word bare = MakeWord("");
  auto own = std::shared_ptr<CPhrase>(text_.GetPhrases().front()->CloneEmpty());
  // This phrase is never added to text_; the shared pointer keeps it alive, and the separator
  // shares it.
  own->InsertUnicode(0, U' ');
  // Takes the parts of the given word but replaces its separator. The space phrase that MakeWord
  // made stays in text_ and belongs to no word here, so it is missing from the expected walk.
  Word last(MakeWord("e"), TrailingSymbol(0, own, nullptr));
  TextBlock block(Math::Point(0, 100), 200, 0, false);
  block.AppendParagraph(MakeParagraph({two}));
  block.AppendParagraph(MakeParagraph({bare, last}));

  std::vector<CPhrase*> walked;
  for (PhraseIterator it = block.GetPhraseIterator(); !(it == block.GetPhraseEndIterator()); it.Next()) {
    walked.push_back(it.Current());
  }
  const std::vector<CPhrase*> expected = {two.GetPart(0).GetPhrase(),          two.GetPart(1).GetPhrase(),
                                          two.GetTrailingSymbol().GetPhrase(), bare.GetTrailingSymbol().GetPhrase(),
                                          last.GetPart(0).GetPhrase(),         own.get()};
  EXPECT_EQ(walked, expected);
  std::vector<CPhrase*> listed = expected;
  // The own separator is the last phrase walked, so dropping the last entry gives just what
  // GetPhrases should return.
  listed.pop_back();
  EXPECT_EQ(block.GetPhrases(), listed);
  const auto symbols = block.GetSymbols();
  // Four letters in the first word and its separator, the bare word's separator, then e and its
  // own separator: 4 + 1 + 1 + 1 + 1 = 8.
  ASSERT_EQ(symbols.size(), 8u);
  EXPECT_EQ(symbols.back()->phrase, own.get());
  EXPECT_EQ(block.GetSymbolQuads().size(), 8u);
  EXPECT_TRUE(block.ContainsPhrase(own.get()));
  EXPECT_EQ(block.CopyWords().size(), 3u);
  // The own separator belongs before its anchor; without one, at the end of the text object.
  EXPECT_EQ(last.GetTrailingSymbol().GetInsertIndex(), static_cast<std::int32_t>(text_.GetPhrases().size()));
  EXPECT_EQ(TrailingSymbol(0, own, two.GetPart(1).GetPhrase()).GetInsertIndex(),
            text_.IndexOf(two.GetPart(1).GetPhrase()));
}

// The fit counts the separators between words but not the one after the last word. The first word
// takes 47.5 + 2.5 = 50, and the second adds 50.005 or 50.02 for its parts. The limit is 100.01,
// so 100.005 stays on one line and 100.02 breaks; counting the last space as well would break
// both.
TEST_F(TextBlockTest, AWordFitsUpToOneHundredthPastTheAvailableWidth) {
  struct Case {
    const char* name;
    float secondSpacing;  // the second word's parts: 20 + spacing, after a first word 50 wide
    std::size_t lines;
  };
  const Case cases[] = {{"ends at 100.005", 30.005f, 1}, {"ends at 100.02", 30.02f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Paragraph paragraph = MakeParagraph({MakeWord("aaaa", 27.5f), MakeWord("aaaa", c.secondSpacing)});
    const LineFit fit = paragraph.FitLine(0, 100);
    // The end is exclusive: 2 means that words 0 and 1 are both on the line, 1 that only the first
    // is.
    EXPECT_EQ(fit.end, c.lines == 1 ? 2u : 1u);
    paragraph.Layout(100);
    EXPECT_EQ(paragraph.GetLineCount(), c.lines);
    EXPECT_EQ(paragraph.GetLineStarts().front(), 0);
  }
}

TEST_F(TextBlockTest, AWordWiderThanTheLineMakesALineOfItsOwnAndWidensTheBlock) {
  TextBlock block(Math::Point(0, 100), 30, 0, false);
  ParagraphFormat format;
  format.indents.leftIndent = 4;
  format.indents.rightIndent = 6;
  block.AppendParagraph(MakeParagraph({MakeWord("aaaaaaaaaa"), MakeWord("a"), MakeWord("a")}, format));
  Paragraph& paragraph = block.GetParagraph(0);
  // 20 available: the word of 52.5 alone, then the two short ones.
  paragraph.Layout(block.GetWidth());
  EXPECT_EQ(paragraph.GetLineStarts(), (std::vector<std::int32_t>{0, 1}));
  block.Layout();
  // The block grows until its widest word, with separator and both indents, fits: 62.5. The next
  // word still goes below, since 52.5 + 5 is more than the 52.5 now available.
  EXPECT_FLOAT_EQ(block.GetWidth(), 52.5f + 4 + 6);
  EXPECT_EQ(paragraph.GetLineStarts(), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(paragraph.GetLineStart(2), 1u);
  // A word index past the end gives the start of the last line instead of failing.
  EXPECT_EQ(paragraph.GetLineStart(7), 1u);
  // Unlike the end that FitLine gives, this one is inclusive: the index of the line's last word.
  EXPECT_EQ(paragraph.GetLineEnd(0), 0u);
  EXPECT_EQ(paragraph.GetLineEnd(1), 2u);
  // Addresses are compared because the overload taking a word must return the paragraph's own word
  // and not an equal copy.
  EXPECT_EQ(&paragraph.GetLineEnd(paragraph.GetWord(1)), &paragraph.GetWord(2));
  // Layout never narrows the block.
  block.SetWidth(100);
  block.Layout();
  EXPECT_FLOAT_EQ(block.GetWidth(), 100);
}

// Alignment 0 is left, 1 right and 2 centred. The left indent of 5 leaves 100 of the 105, and the
// line of 60 leaves 40 free: none, all or half of that goes before the first word. The line's last
// space counts in the 60, so a right-aligned line ends with its separator at the edge.
TEST_F(TextBlockTest, AlignmentPlacesALineOfSixtyInOneHundred) {
  struct Case {
    std::int32_t alignment;
    float offset;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 40}, Case{2, 20}}) {
    SCOPED_TRACE(c.alignment);
    ParagraphFormat format;
    format.indents.leftIndent = 5;
    format.alignment = c.alignment;
    TextBlock block(Math::Point(10, 200), 105, 0, false);
    // Word parts 57.5 wide and a space: a line 60 wide.
    block.AppendParagraph(MakeParagraph({MakeWord("aaaaaaaaaaa", 2.5f)}, format));
    block.Layout();
    const Word& word = block.GetParagraph(0).GetWord(0);
    EXPECT_FLOAT_EQ(X(word), 15 + c.offset);
    EXPECT_FLOAT_EQ(Baseline(word), 200 - 7.5f);
    // The separator starts after the part's spacing: 55 for the letters and 2.5 more.
    EXPECT_FLOAT_EQ(word.GetTrailingSymbol().GetPhrase()->GetOrigin().x, 15 + c.offset + 57.5f);
  }
  Paragraph paragraph(ParagraphFormat{});
  EXPECT_THROW(paragraph.SetAlignment(3), std::invalid_argument);
  EXPECT_THROW(paragraph.SetAlignment(-1), std::invalid_argument);
  // A refused value must leave the earlier alignment in place.
  EXPECT_EQ(paragraph.GetAlignment(), 0);
  ParagraphFormat wrong;
  wrong.alignment = 5;
  EXPECT_THROW(Paragraph{wrong}, std::invalid_argument);
}

// The mode sets the pitch between lines but not where the first one sits: its baseline is the
// space before plus one ascent below the origin, 288.5 in every case. Mode 1 takes the value as
// the pitch, mode 0 multiplies the natural 7.5 + 2.5 by it, and mode 5 ignores it.
TEST_F(TextBlockTest, LineSpacingModesSetTheAdvanceBetweenLines) {
  struct Case {
    const char* name;
    std::int32_t mode;
    float value, advance;
  };
  const Case cases[] = {{"exact 14", 1, 14, 14},
                        {"1.5 times ascent minus descent", 0, 1.5f, 15},
                        {"any other mode is natural", 5, 3, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParagraphFormat format;
    // No block places this paragraph, so the format has to carry the origin that a block's Layout
    // would otherwise set.
    format.origin = Math::Point(0, 300);
    format.indents.spaceBefore = 4;
    format.lineSpacingMode = c.mode;
    format.lineSpacing = c.value;
    // Two words of 22.5, one to a line of 30.
    Paragraph paragraph = MakeParagraph({MakeWord("aaaa"), MakeWord("aaaa")}, format);
    paragraph.Layout(30);
    ASSERT_EQ(paragraph.GetLineCount(), 2u);
    EXPECT_FLOAT_EQ(Baseline(paragraph.GetWord(0)), 300 - 4 - 7.5f);
    EXPECT_FLOAT_EQ(Baseline(paragraph.GetWord(1)), 300 - 4 - 7.5f - c.advance);
    // Every line counts with its full advance, the last one too: exact 14 gives 4 + 28 = 32.
    EXPECT_FLOAT_EQ(paragraph.GetHeight(), 4 + 2 * c.advance);
  }
}

// A face taller than the test font (ascent 1, descent -0.4 of its size).
class TallFont : public TestFont {
 public:
  // Only the vertical metrics differ, so the letters keep the test font's widths and the line
  // breaks do not depend on the face.
  float GetAscent() const override { return 1.0f; }
  float GetDescent() const override { return -0.4f; }
};

TEST_F(TextBlockTest, APartStandingInForTheTextsFontMovesNoLine) {
  struct Case {
    const char* name;
    std::optional<StandInMetrics> standIn;
    float firstBaseline, secondBaseline;
  };
  // Lines of 1.5 times ascent minus descent: a pitch of 15 for the test font; the tall face's own
  // metrics (10 up, 4 down at size 10) push the first baseline 2.5 down and the second 6 (a pitch
  // of 21).
  const Case cases[] = {
      {"measured as the font it stands in for", StandInMetrics{0.75f, -0.25f}, 300 - 7.5f, 300 - 15 - 7.5f},
      {"measured as itself", std::nullopt, 300 - 10, 300 - 21 - 7.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParagraphFormat format;
    format.origin = Math::Point(0, 300);
    format.lineSpacingMode = ELSM_Multiple;
    format.lineSpacing = 1.5f;
    Word standIn = MakeWord("aa");
    auto tall = std::make_shared<TallFont>();
    TextState state = State(10);
    state.font = CCore_Font(tall, resources_.AddResource(tall));
    state.font.SetSize(10);
    Math::Matrix tm;
    GraphicsStateParams params;
    // Built by hand because Phrase would use the fixture's font.
    text_.AddPhrase(std::make_unique<CPhrase>(&text_, PDFObjectLiteral("b"), tm, state, params));
    WordPart part(0.0f, text_.GetPhrases().back().get());
    part.SetStandInMetrics(c.standIn);
    standIn.InsertPart(standIn.GetPartCount(), part);
    // "aab" then "aaaa", one word to a line of 30.
    Paragraph paragraph = MakeParagraph({std::move(standIn), MakeWord("aaaa")}, format);
    paragraph.Layout(30);
    ASSERT_EQ(paragraph.GetLineCount(), 2u);
    EXPECT_FLOAT_EQ(Baseline(paragraph.GetWord(0)), c.firstBaseline);
    EXPECT_FLOAT_EQ(Baseline(paragraph.GetWord(1)), c.secondBaseline);
  }
}

// A positive first-line indent moves the first line in; a negative one leaves it at the left
// indent and moves the other lines in by that amount. The widest line has 50 - 8 = 42, just short
// of the 42.5 that two words need, so each word gets its own line.
TEST_F(TextBlockTest, FirstLineIndentsAndHangingIndents) {
  struct Case {
    const char* name;
    float firstLineIndent, first, others;
  };
  const Case cases[] = {{"first line 10 further", 10, 18, 8}, {"hanging by 10", -10, 8, 18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParagraphFormat format;
    format.indents.leftIndent = 8;
    format.indents.firstLineIndent = c.firstLineIndent;
    TextBlock block(Math::Point(0, 100), 50, 0, false);
    block.AppendParagraph(MakeParagraph({MakeWord("aaaa"), MakeWord("aaaa"), MakeWord("aaaa")}, format));
    block.Layout();
    const Paragraph& paragraph = block.GetParagraph(0);
    EXPECT_EQ(paragraph.GetLineStarts(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(X(paragraph.GetWord(0)), c.first);
    EXPECT_FLOAT_EQ(X(paragraph.GetWord(1)), c.others);
    EXPECT_FLOAT_EQ(X(paragraph.GetWord(2)), c.others);
  }
}

TEST_F(TextBlockTest, ParagraphsStackFromTheTopOfTheBlock) {
  ParagraphFormat format;
  format.indents.spaceBefore = 6;
  TextBlock block(Math::Point(20, 500), 100, 0, false);
  Paragraph first = MakeParagraph({MakeWord("ab")}, format);
  // AppendParagraph adds the height the paragraph already has, here set by hand. Layout later
  // works it out again as 6 + 10 = 16, the same value.
  first.SetHeight(16);
  block.AppendParagraph(first);
  EXPECT_FLOAT_EQ(block.GetHeight(), 16);
  block.AppendParagraph(MakeParagraph({MakeWord("cd")}, format));
  block.Layout();
  EXPECT_FLOAT_EQ(block.GetHeight(), 32);
  EXPECT_FLOAT_EQ(block.GetParagraph(1).GetOrigin().y, 484);
  EXPECT_FLOAT_EQ(Baseline(block.GetParagraph(1).GetWord(0)), 484 - 6 - 7.5f);
  const Math::Rectangle bounds = block.GetBoundingRect();
  EXPECT_FLOAT_EQ(bounds.left, 20);
  EXPECT_FLOAT_EQ(bounds.top, 500);
  EXPECT_FLOAT_EQ(bounds.right, 120);
  EXPECT_FLOAT_EQ(bounds.bottom, 468);
  Paragraph removed = block.RemoveParagraph(0);
  EXPECT_EQ(block.GetParagraphCount(), 1u);
  // Index 1 equals the count after the removal, so the paragraph goes to the end.
  block.InsertParagraph(1, removed);
  EXPECT_EQ(Narrow(block.GetText()), "cd\r\nab\r\n");
}

// A paragraph gives up only as much right indent as its widest line overruns. That line is 300
// wide with an indent of 20: a width of 310 is 10 short and leaves 10, 290 is 30 short and stops
// at 0, and 400 changes nothing. The second paragraph is 7.5 wide and keeps its 20.
TEST_F(TextBlockTest, NarrowingTakesTheOverrunOffTheRightIndents) {
  ParagraphFormat format;
  format.indents.rightIndent = 20;
  TextBlock block(Math::Point(0, 100), 320, 0, false);
  // One line 300 wide: parts 297.5 and a space.
  block.AppendParagraph(MakeParagraph({MakeWord("a", 292.5f)}, format));
  block.AppendParagraph(MakeParagraph({MakeWord("a")}, format));
  block.Layout();
  struct Case {
    float width, first, second;
  };
  for (const Case& c : {Case{310, 10, 20}, Case{290, 0, 20}, Case{400, 20, 20}}) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(block.FitRightIndents(c.width), (std::vector<float>{c.first, c.second}));
  }
  EXPECT_EQ(block.GetRightIndents(), (std::vector<float>{20, 20}));
  // What the width change does: the fitted indents, the width, a layout.
  block.SetRightIndents(block.FitRightIndents(310));
  block.SetWidth(310);
  block.Layout();
  EXPECT_EQ(block.GetRightIndents(), (std::vector<float>{10, 20}));
  EXPECT_FLOAT_EQ(block.GetWidth(), 310);
  EXPECT_EQ(block.GetParagraph(0).GetLineCount(), 1u);
  // A list shorter than the paragraphs changes those it covers; the rest keep their indents.
  block.SetRightIndents({1});
  EXPECT_EQ(block.GetRightIndents(), (std::vector<float>{1, 20}));
}

// Layout works in the block's unturned frame, where phrase origins are given; the phrase's
// parameters hold the same point on the page. Both must agree through ToPage, and FromPage must
// lead back.
TEST_F(TextBlockTest, TurnedAndMirroredBlocksPlaceTheirPhrasesThroughTheFrame) {
  struct Case {
    const char* name;
    float angle;
    bool mirrored;
    Math::Matrix matrix;
  };
  const Case cases[] = {
      {"turned by 90", 90, false, Math::Matrix(0, 1, -1, 0, 0, 0)},
      {"mirrored", 0, true, Math::Matrix(1, 0, 0, -1, 0, 0)},
      {"turned by 30 and mirrored", 30, true, Math::Matrix(0.8660254f, -0.5f, -0.5f, -0.8660254f, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to match the block's angle and flip, and be set before MakeWord copies it into the
    // phrases.
    matrix_ = c.matrix;
    TextBlock block(Math::Point(40, -120), 50, c.angle, c.mirrored);
    block.AppendParagraph(MakeParagraph({MakeWord("aaaa"), MakeWord("bb"), MakeWord("cccc")}));
    block.Layout();
    // The first two words take 22.5 + 10 = 32.5 of the 50; the third would bring the line to 55.
    EXPECT_EQ(block.GetParagraph(0).GetLineStarts(), (std::vector<std::int32_t>{0, 2}));
    for (CPhrase* phrase : block.GetPhrases()) {
      const auto m = phrase->GetParams().matrix.GetElements();
      const Math::Point page = block.ToPage(phrase->GetOrigin());
      EXPECT_NEAR(page.x, m.e, 1e-3);
      EXPECT_NEAR(page.y, m.f, 1e-3);
      const Math::Point back = block.FromPage(page);
      EXPECT_NEAR(back.x, phrase->GetOrigin().x, 1e-3);
      EXPECT_NEAR(back.y, phrase->GetOrigin().y, 1e-3);
    }
    const Word& first = block.GetParagraph(0).GetWord(0);
    EXPECT_NEAR(X(first), 40, 1e-3);
    EXPECT_NEAR(Baseline(first), -120 - 7.5f, 1e-3);
    const Math::Tetragon outline = block.ToPage(Math::Tetragon(block.GetBoundingRect()));
    const Math::Point corner = block.ToPage(Math::Point(40, -120));
    // Corner 1 of the outline is the block's top-left, its origin, and corner 3 the bottom-right.
    EXPECT_NEAR(outline.q[1].x, corner.x, 1e-3);
    EXPECT_NEAR(outline.q[1].y, corner.y, 1e-3);
    EXPECT_NEAR(block.GetOutline().q[3].x, block.ToPage(Math::Point(90, -120 - block.GetHeight())).x, 1e-3);
    // The phrases lie inside the block: the first word's top-left, the first line 35 wide.
    const Math::Rectangle phrases = block.GetPhrasesBound();
    EXPECT_NEAR(phrases.left, 40, 1e-3);
    EXPECT_NEAR(phrases.top, -120, 1e-3);
    EXPECT_NEAR(phrases.right, 40 + 35, 1e-3);
  }
}

// SetAngle goes through the phrase iterator and so reaches the own separator; RotateContent goes
// through GetPhrases, which leaves it out. After 90 and then 45 the letters stand at 45 and the
// separator still at 90.
TEST_F(TextBlockTest, SetAngleTurnsEveryPhraseAndRotateContentLeavesOwnSeparatorsAlone) {
  auto own = std::shared_ptr<CPhrase>(CPhrase::CreateFromText(&text_, State(10), nullptr, L" "));
  TextBlock block(Math::Point(0, 100), 100, 0, false);
  block.AppendParagraph(MakeParagraph({Word(MakeWord("ab"), TrailingSymbol(0, own, nullptr))}));
  block.SetAngle(90);
  EXPECT_FLOAT_EQ(block.GetAngle(), 90);
  EXPECT_NEAR(own->GetRotation(), 90, 1e-3);
  EXPECT_NEAR(block.GetParagraph(0).GetWord(0).GetPart(0).GetPhrase()->GetRotation(), 90, 1e-3);
  block.RotateContent(45);
  EXPECT_FLOAT_EQ(block.GetAngle(), 45);
  EXPECT_NEAR(own->GetRotation(), 90, 1e-3);
  EXPECT_NEAR(block.GetParagraph(0).GetWord(0).GetPart(0).GetPhrase()->GetRotation(), 45, 1e-3);
}

TEST_F(TextBlockTest, APhraseGivesTheSizeItShowsAndItsColourAsAttributes) {
  // A quarter turn that also doubles the size, so a font of 10 shows as 20.
  matrix_ = Math::Matrix(0, 2, -2, 0, 100, 100);
  CPhrase* phrase = Phrase("ab");
  phrase->SetFillColor(Color::CreateRGB(1, 0, 0));
  const FontAttributes attributes = GetPhraseFontAttributes(*phrase);
  EXPECT_FLOAT_EQ(attributes.size, 20);
  EXPECT_EQ(attributes.GetColor(), 0xFFFF0000u);
  EXPECT_EQ(attributes.style, 0);
  FontAttributes common = attributes;
  // Intersect keeps what both phrases share. The second shows at 12 * 2 = 24 against 20 and in
  // another colour, so only the style is left.
  common.Intersect(GetPhraseFontAttributes(*Phrase("cd", 12)));
  EXPECT_FALSE(common.HasSize());
  EXPECT_FALSE(common.HasColor()) << "black against red";
  EXPECT_TRUE(common.HasStyle());
}

TEST_F(TextBlockTest, RowEndsAreTheSeparatorsOfEachLaidOutRowsLastWord) {
  Word first = MakeWord("aaaa");
  Word second = MakeWord("bb");
  second.InsertPart(1, WordPart(0, Phrase("cc")));
  Paragraph paragraph = MakeParagraph({first, second, MakeWord("d")});
  // Laid out before it is copied into the block, which is not laid out itself. The first word
  // takes 22.5, and 20 more would pass 36, so it stands alone; the second and d need 27.5 and
  // share the next row.
  paragraph.Layout(36);
  ASSERT_EQ(paragraph.GetLineCount(), 2u);
  TextBlock block(Math::Point(0, 100), 36, 0, false);
  block.AppendParagraph(paragraph);
  block.AppendParagraph(MakeParagraph({MakeWord("e")}));

  std::vector<bool> rowEnds;
  std::vector<std::size_t> lines;
  for (PhraseIterator it = block.GetPhraseIterator(); !(it == block.GetPhraseEndIterator()); it.Next()) {
    rowEnds.push_back(it.IsRowEnd());
    lines.push_back(it.GetLine());
  }
  // The separator after bbcc ends no row because d follows on the same one. The second paragraph
  // was never laid out, yet its last separator counts as a row end.
  EXPECT_EQ(rowEnds, (std::vector<bool>{false, true, false, false, false, false, true, false, true}));
  // GetLine counts paragraphs and not rows: both rows of the first paragraph give 0.
  EXPECT_EQ(lines, (std::vector<std::size_t>{0, 0, 0, 0, 0, 0, 0, 1, 1}));
  EXPECT_FALSE(block.GetPhraseEndIterator().IsRowEnd());
}

// The turn comes first and the flip second: (2, 1) turned by 90 is (-1, 2), and the flip makes it
// (-1, -2). The block's origin of (5, 5) plays no part. The turned rectangle spans -3 to 0 across,
// and the flip changes only its vertical place.
TEST_F(TextBlockTest, MapPointAndMapRectangleApplyTheFlipAndTheTurn) {
  for (const bool mirrored : {false, true}) {
    TextBlock block(Math::Point(5, 5), 100, 90, mirrored);
    const Math::Point point = block.MapPoint(Math::Point(2, 1));
    EXPECT_NEAR(point.x, -1, 1e-5) << mirrored;
    EXPECT_NEAR(point.y, mirrored ? -2 : 2, 1e-5) << mirrored;
    const Math::Rectangle bound = block.MapRectangle(Math::Rectangle(0, 3, 2, 0)).GetBound();
    EXPECT_NEAR(bound.GetWidth(), 3, 1e-5);
    EXPECT_NEAR(bound.GetHeight(), 2, 1e-5);
    EXPECT_NEAR(bound.left, -3, 1e-5);
  }
}

}  // namespace
}  // namespace text_block_test
}  // namespace Core
