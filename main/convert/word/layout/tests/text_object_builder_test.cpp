// The Word output's text objects built from text-block ranges, with boxes and glyph widths given
// exactly: phrases carry characters but no font.

#include "main/convert/word/layout/text_object_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/text/phrase.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/text_block.h"

namespace Converter::WordConverter {
namespace text_object_builder_test {
namespace {

using Core::CPhrase;
using Core::PhraseIterator;

// Boxes and origins by phrase; a phrase without a box (a word cut from a phrase) measures one
// unit per glyph. Glyph widths: one unit, NUL characters `nulWidth`.
class FakeBuilder : public TextObjectBuilder {
 public:
  std::map<const CPhrase*, Math::Rectangle> boxes;
  // At 0 a separator adds no width to a word cut from a phrase. The test of splitting and summing
  // brings its own width function instead.
  float nulWidth = 0;

 protected:
  Math::Rectangle GetPhraseBox(const PhraseIterator& at) override { return GetPhraseBounds(*at.Current()); }
  // The range must begin at a real phrase, because its box seeds the union without a null test.
  // Later slots without a phrase are passed over.
  Math::Rectangle GetRangeBox(const PhraseIterator& begin, const PhraseIterator& end) override {
    Math::Rectangle box = GetPhraseBox(begin);
    for (PhraseIterator at = begin; !(at == end); at.Next()) {
      if (at.Current()) box.Union(GetPhraseBox(at));
    }
    return box;
  }
  Math::Rectangle GetPhraseBounds(CPhrase& phrase) override {
    const auto found = boxes.find(&phrase);
    if (found != boxes.end()) return found->second;
    // Rectangles are given as left, top, right, bottom with y upwards, so the fallback box is 10
    // high, starts at 0 and ends at the summed glyph widths.
    return Math::Rectangle(
        0, 10, SumGlyphWidths(phrase, [this](const CPhrase& p, std::size_t i) { return GetGlyphWidth(p, i); }), 0);
  }
  // at() throws for a phrase that was never given a box, so a test fails visibly if the builder
  // asks for the origin of a word cut from a phrase.
  float GetPhraseOrigin(const CPhrase& phrase) override { return boxes.at(&phrase).left; }
  float GetGlyphWidth(const CPhrase& phrase, std::size_t index) override {
    return phrase.GetChars()[index].unicode == 0 ? nulWidth : 1.0f;
  }
};

class TextObjectBuilderTest : public ::testing::Test {
 protected:
  // `text` may hold U'\0' separators.
  CPhrase* Phrase(const std::u32string& text, const Math::Rectangle& box, float size = 10, float charSpacing = 0) {
    Core::TextState state;
    state.font.SetSize(size);
    state.charSpacing = charSpacing;
    phrases_.push_back(std::make_unique<CPhrase>(nullptr, state, Core::GraphicsStateParams{}));
    CPhrase* phrase = phrases_.back().get();
    // The one-byte string has length 1 even for U'\0', where a C string would be empty. The whole
    // character goes in as the last argument.
    for (const char32_t c : text) phrase->GetChars().Append(std::string(1, static_cast<char>(c)), 0.5f, 0, c);
    builder_.boxes[phrase] = box;
    return phrase;
  }
  // One paragraph (one line, one row) of one-part words without separator phrases.
  static Core::Paragraph Line(const std::vector<CPhrase*>& phrases) {
    Core::Paragraph paragraph{Core::ParagraphFormat{}};
    for (CPhrase* phrase : phrases) {
      Core::Word word(Core::TrailingSymbol(nullptr, 0));
      word.InsertPart(0, Core::WordPart(0, phrase));
      paragraph.AppendWord(std::move(word));
    }
    return paragraph;
  }
  // Both iterators walk the block, so the block has to outlive the range.
  static TextRange Whole(const Core::TextBlock& block) {
    return {block, block.GetPhraseIterator(), block.GetPhraseEndIterator()};
  }

  // Owns the phrases that the paragraphs and the box map refer to by address. Holding them by
  // unique_ptr keeps those addresses valid when the vector grows.
  std::vector<std::unique_ptr<CPhrase>> phrases_;
  FakeBuilder builder_;
};

// The deciding angle is page rotation less block angle. 0 starts at the left, 90 and -270 at the
// top, 270 and -90 at the bottom, and others give a rotated object. 90 less 0.05 still counts as a
// quarter turn while 90 less 0.15 does not, so the tolerance lies between the two.
TEST_F(TextObjectBuilderTest, TheAngleChoosesTheKindAndTheSegmentStart) {
  enum Start { kLeft, kTop, kBottom, kNone };
  struct Case {
    int pageRotation;
    float blockAngle;
    bool horizontal;
    Start start;
  };
  const Case cases[] = {{0, 0, true, kLeft},     {90, 0.05f, true, kTop}, {90, 0, true, kTop},
                        {270, 0, true, kBottom}, {-90, 0, true, kBottom}, {-270, 0, true, kTop},
                        {180, 0, false, kNone},  {45, 0, false, kNone},   {90, 0.15f, false, kNone}};
  // 40 wide and 10 high, so that a mix-up of width and height shows in the length checked below.
  const Math::Rectangle box(10, 30, 50, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pageRotation << " - " << c.blockAngle);
    Core::TextBlock block(Math::Point(0, 0), 100, c.blockAngle, false);
    block.AppendParagraph(Line({Phrase(U"abc", box)}));
    const Math::Matrix page;
    const auto object = builder_.BuildTextObject(Whole(block), page, c.pageRotation, nullptr);
    ASSERT_NE(object, nullptr);
    const auto text = std::dynamic_pointer_cast<TextObject>(object);
    EXPECT_EQ(text != nullptr, c.horizontal);
    EXPECT_EQ(std::dynamic_pointer_cast<RotatedTextObject>(object) != nullptr, !c.horizontal);
    if (!text) continue;
    const Math::Rectangle onPage = TextObjectBuilder::ToPageBox(box, block, page);
    ASSERT_EQ(text->lines.size(), 1u);
    ASSERT_EQ(text->lines[0].spans.size(), 1u);
    // Rotated cases have left the loop by now, so kNone cannot fall into the bottom branch.
    const float expected = c.start == kLeft ? onPage.left : c.start == kTop ? onPage.top : onPage.bottom;
    EXPECT_FLOAT_EQ(text->lines[0].spans[0].start, expected);
    EXPECT_FLOAT_EQ(text->lines[0].spans[0].length, c.start == kLeft ? onPage.GetWidth() : onPage.GetHeight());
    EXPECT_EQ(text->GetSegmentCount(), 1);
  }
  // The angle keeps the sign of the difference.
  EXPECT_TRUE(TextObjectBuilder::IsNear(std::fmod(-450.0f, 360.0f), -90));
}

// Whether a gap counts is decided after scaling: 0.07 at scale 1 and 0.03 at scale 2 (0.06 on the
// page) are too small, while 0.08 is enough either way. A gap that is not recorded still adds to
// the segment's length.
TEST_F(TextObjectBuilderTest, GapsBecomeStopsFromTheirPageSize) {
  struct Case {
    float gap;  // text-block units
    float scale;
    bool recorded;
  };
  const Case cases[] = {{0.07f, 1, false}, {0.08f, 1, true}, {0.03f, 2, false}, {0.04f, 2, true}, {3, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gap << " x" << c.scale);
    // The first phrase ends at 0 and has no width beyond its glyphs.
    CPhrase* first = Phrase(U"abcdefghij", Math::Rectangle(-10, 10, 0, 0));
    CPhrase* second = Phrase(U"xy", Math::Rectangle(c.gap, 10, c.gap + 2, 0));
    Core::TextBlock block(Math::Point(0, 0), 100, 0, false);
    block.AppendParagraph(Line({first, second}));
    const Math::Matrix page(c.scale, 0, 0, c.scale, 0, 0);
    const auto text =
        builder_.BuildHorizontalTextObject(Whole(block), Math::Rectangle(-10, 10, 10, 0), 0, false, page, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->lines.size(), 1u);
    const auto& line = text->lines[0];
    ASSERT_EQ(line.spans.size(), 1u);
    const float firstExtent = 10 * c.scale;
    // The ten glyphs, the gap and the two glyphs of the second phrase. For a gap of 3 at scale 2
    // the first piece is 20, the stop stands at 26 and the total is 30, which leaves 4 for the
    // last piece.
    const float total = (c.gap + 12) * c.scale;
    if (c.recorded) {
      ASSERT_EQ(line.runs.size(), 2u);
      EXPECT_FLOAT_EQ(line.runs[0].GetGap(), firstExtent + c.gap * c.scale);
      ASSERT_EQ(line.spans[0].values.size(), 2u);
      EXPECT_FLOAT_EQ(line.spans[0].values[0], firstExtent);
      EXPECT_NEAR(line.spans[0].values[1], total - firstExtent - c.gap * c.scale, 1e-4);
    } else {
      ASSERT_FALSE(line.runs.empty());
      EXPECT_EQ(line.runs[0].GetGap(), 0.0f);
      EXPECT_TRUE(line.spans[0].values.empty());
    }
    EXPECT_NEAR(line.spans[0].length, total, 1e-4);
  }
}

TEST_F(TextObjectBuilderTest, ASegmentGivesAtMostSixtyFourStops) {
  std::vector<CPhrase*> row;
  // One-unit phrases stand two units apart, so phrase i ends at 2i + 1 and the next begins at 2(i
  // + 1), where the stop is expected. 70 phrases have 69 gaps, so the last five go without a stop.
  for (int i = 0; i < 70; ++i) row.push_back(Phrase(U"a", Math::Rectangle(2.0f * i, 10, 2.0f * i + 1, 0)));
  Core::TextBlock block(Math::Point(0, 0), 200, 0, false);
  block.AppendParagraph(Line(row));
  const auto text = builder_.BuildHorizontalTextObject(Whole(block), Math::Rectangle(0, 10, 139, 0), 0, false,
                                                       Math::Matrix(), nullptr);
  ASSERT_NE(text, nullptr);
  const auto& runs = text->lines.at(0).runs;
  // The check asks for at least 65 runs and leaves open how the text after the last stop is
  // divided into runs.
  ASSERT_GE(runs.size(), 65u);
  for (std::size_t i = 0; i < 64; ++i) EXPECT_FLOAT_EQ(runs[i].GetGap(), 2.0f * (i + 1)) << i;
  EXPECT_EQ(runs[64].GetGap(), 0.0f);
  // 64 pieces before the stops and the segment's rest.
  EXPECT_EQ(text->lines[0].spans.at(0).values.size(), 65u);
}

TEST_F(TextObjectBuilderTest, ExtraWidthNeverGoesBelowZero) {
  // Glyphs wider than the box, last of the row and followed by another phrase.
  for (const bool last : {true, false}) {
    // Six glyphs of one unit in a box 3 wide leave 3 - 6 = -3 as spare width, which must come out
    // as 0.
    CPhrase* narrow = Phrase(U"abcdef", Math::Rectangle(0, 10, 3, 0));
    Core::TextBlock block(Math::Point(0, 0), 100, 0, false);
    if (last)
      block.AppendParagraph(Line({narrow}));
    else
      block.AppendParagraph(Line({narrow, Phrase(U"b", Math::Rectangle(9, 10, 10, 0))}));
    auto target = std::make_shared<Preprocessing::TextObject>(Preprocessing::TextObject::Placement{});
    // Drives the builder's steps one by one. The target object and the segment box have to be in
    // place before MeasurePhrase and AddGap, because BuildTextObject is not there to set them.
    builder_.BeginTextObject(0, target);
    builder_.SegmentBox() = Math::Rectangle(0, 10, 3, 0);
    builder_.MeasurePhrase(block.GetPhraseIterator(), block.GetPhraseEndIterator());
    builder_.AddGap(block, Math::Matrix());
    EXPECT_EQ(builder_.GetExtra(), 0.0f) << last;
    for (const float piece : builder_.GetPieceWidths()) EXPECT_GE(piece, 0.0f);
  }
}

TEST_F(TextObjectBuilderTest, WordsSplitWhenTheirSpacesShowInTheLayout) {
  struct Case {
    float spacePerWord;
    std::size_t runs;
  };
  for (const Case c : {Case{0.4f, 0}, Case{0.6f, 2}, Case{-0.6f, 0}}) {
    SCOPED_TRACE(c.spacePerWord);
    // Two words of two glyphs; the separator has no width.
    CPhrase* phrase = Phrase(std::u32string(U"ab") + U'\0' + U"cd", Math::Rectangle(0, 10, 4, 0));
    // The phrase's four glyphs fill its box up to 4, so the distance to the next origin is spare
    // width shared by its two words. At 0.6 each, the next phrase starts at 5.2; at -0.6 it starts
    // at 2.8, overlaps the first, and no split is expected.
    const float nextOrigin = 4 + 2 * c.spacePerWord;
    Phrase(U"x", Math::Rectangle(nextOrigin, 10, nextOrigin + 1, 0));
    Core::TextBlock block(Math::Point(0, 0), 100, 0, false);
    // Each case adds two phrases to the fixture, so the last two are the ones just made.
    block.AppendParagraph(Line({phrases_[phrases_.size() - 2].get(), phrases_.back().get()}));
    const auto words = builder_.MeasurePhrase(block.GetPhraseIterator(), block.GetPhraseEndIterator());
    ASSERT_EQ(words.size(), c.runs);
    if (c.runs == 2) {
      // The separator stays with the word it ends: "ab" and its NUL make three characters, "cd"
      // two.
      EXPECT_EQ(words[0].phrase->GetChars().size(), 3u);
      EXPECT_EQ(words[1].phrase->GetChars().size(), 2u);
      // Ends are running positions: 2 glyphs and 0.6 give 2.6, and the second word ends at 5.2,
      // where the next phrase begins.
      EXPECT_FLOAT_EQ(words[0].end, 2 + c.spacePerWord);
      EXPECT_FLOAT_EQ(words[1].end, nextOrigin);
    }
    (void)phrase;
  }
}

TEST_F(TextObjectBuilderTest, SplittingAndSummingGlyphWidths) {
  // A separator is 0.5 wide here, so the two results can be told apart: the splitting total
  // includes separators and the plain sum leaves them out, as in 2.5 against 2 for "ab" with a
  // NUL.
  const GlyphWidthOf unit = [](const CPhrase& p, std::size_t i) { return p.GetChars()[i].unicode == 0 ? 0.5f : 1.0f; };
  // Built by count, because a string made from the literal U"\0" would end at once and be empty.
  const std::u32string nul(1, U'\0');
  struct Case {
    std::u32string text;
    float charSpacing;
    float total;
    float sum;
    std::vector<std::size_t> wordLengths;
  };
  const Case cases[] = {
      {nul, 0, 0, 0, {}},  // a lone NUL is skipped
      {U"abcde", 1.5f, 9.5f, 5, {}},  // spacing over all but two characters
      {U"ab", 1.5f, 2, 2, {}},  // two characters: none
      {U"ab" + nul, 0, 2.5f, 2, {3}},  // no empty last word
      {U"ab" + nul + U"cde", 1.5f, 5.5f, 5, {3, 3}},  // split phrases get no spacing
      {nul + U"a", 0, 1.5f, 1, {1, 1}},
  };
  // For "abcde" the total is 5 glyphs and 3 times 1.5 of spacing, so 9.5. For "ab", NUL, "cde" it
  // is 5 and 0.5 without spacing, so 5.5, and each word has three characters. An empty list of
  // lengths means that the phrase was not split.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    // The box is left empty because both functions measure through `unit` alone.
    CPhrase* phrase = Phrase(c.text, Math::Rectangle(), 10, c.charSpacing);
    std::vector<PhraseWord> words;
    EXPECT_FLOAT_EQ(SplitPhraseIntoWords(*phrase, words, unit), c.total);
    EXPECT_FLOAT_EQ(SumGlyphWidths(*phrase, unit), c.sum);
    std::vector<std::size_t> lengths;
    for (const auto& word : words) lengths.push_back(word.phrase->GetChars().size());
    EXPECT_EQ(lengths, c.wordLengths);
  }
}

// The break depends on how far the box is wider than its three glyphs: 8 - 3 = 5 starts a new
// line, 7.9 - 3 = 4.9 does not. The third phrase shares the second one's size, so a font change
// gives two lines and not three.
TEST_F(TextObjectBuilderTest, RotatedParagraphsBreakAtAFontChangeOrAWidePhrase) {
  struct Case {
    const char* name;
    float secondSize;
    float firstBoxWidth;  // three glyphs
    std::size_t lines;
  };
  const Case cases[] = {
      {"uniform", 10, 3, 1}, {"font change", 12, 3, 2}, {"5 wider", 10, 8, 2}, {"4.9 wider", 10, 7.9f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPhrase* first = Phrase(U"abc", Math::Rectangle(0, 10, c.firstBoxWidth, 0));
    CPhrase* second = Phrase(U"def", Math::Rectangle(10, 10, 13, 0), c.secondSize);
    CPhrase* third = Phrase(U"ghi", Math::Rectangle(14, 10, 17, 0), c.secondSize);
    Core::TextBlock block(Math::Point(0, 0), 100, 0, false);
    block.AppendParagraph(Line({first, second, third}));
    // 45 degrees is no quarter turn, which makes the builder take the rotated path.
    const auto object = builder_.BuildTextObject(Whole(block), Math::Matrix(), 45, nullptr);
    const auto rotated = std::dynamic_pointer_cast<RotatedTextObject>(object);
    ASSERT_NE(rotated, nullptr);
    EXPECT_EQ(rotated->GetLines().size(), c.lines);
  }
}

// The two lines differ in height, 10 and 12, and leave a space between them, so that a top or
// height taken from the wrong line shows.
TEST_F(TextObjectBuilderTest, LinesGiveTheBoxItsTopAndBottom) {
  Core::TextBlock block(Math::Point(0, 0), 100, 0, false);
  block.AppendParagraph(Line({Phrase(U"ab", Math::Rectangle(0, 40, 2, 30))}));
  block.AppendParagraph(Line({Phrase(U"cd", Math::Rectangle(0, 20, 2, 8))}));
  const auto object = builder_.BuildTextObject(Whole(block), Math::Matrix(), 0, nullptr);
  const auto text = std::dynamic_pointer_cast<TextObject>(object);
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->lines.size(), 2u);
  // Page units with the y values exchanged: the top holds the smaller y.
  EXPECT_FLOAT_EQ(text->lines[0].top, 30);
  EXPECT_FLOAT_EQ(text->lines[0].height, 10);
  EXPECT_FLOAT_EQ(text->lines[1].top, 8);
  // The box takes its top from the first line and its bottom from the last line's top and height:
  // 30, and 8 + 12 = 20.
  EXPECT_FLOAT_EQ(text->bounds.top, 30);
  EXPECT_FLOAT_EQ(text->bounds.bottom, 8 + 12);
  EXPECT_EQ(text->GetSegmentCount(), 2);
  EXPECT_TRUE(text->lines[0].runs.back().IsLineBreak());
}

TEST_F(TextObjectBuilderTest, EmptyRangesAndUnusablePageMatricesGiveNothingUnsound) {
  Core::TextBlock empty(Math::Point(0, 0), 100, 0, false);
  // Both paths are tried on a range whose begin equals its end: 0 takes the horizontal one and 45
  // the rotated one.
  EXPECT_EQ(builder_.BuildTextObject(Whole(empty), Math::Matrix(), 0, nullptr), nullptr);
  EXPECT_EQ(builder_.BuildTextObject(Whole(empty), Math::Matrix(), 45, nullptr), nullptr);
  // A word of no parts whose separator has no phrase: slots, but nothing to measure.
  Core::TextBlock bare(Math::Point(0, 0), 100, 0, false);
  Core::Paragraph paragraph{Core::ParagraphFormat{}};
  paragraph.AppendWord(Core::Word(Core::TrailingSymbol(nullptr, 0)));
  bare.AppendParagraph(paragraph);
  // Makes sure the iterators differ, so the null results that follow come from the lack of phrases
  // and not from an empty range.
  ASSERT_FALSE(bare.GetPhraseIterator() == bare.GetPhraseEndIterator());
  for (const int rotation : {0, 45})
    EXPECT_EQ(builder_.BuildTextObject(Whole(bare), Math::Matrix(), rotation, nullptr), nullptr);
  EXPECT_EQ(builder_.BuildHorizontalTextObject(Whole(bare), {}, 0, false, Math::Matrix(), nullptr), nullptr);

  Core::TextBlock block(Math::Point(0, 0), 100, 0, false);
  block.AppendParagraph(Line({Phrase(U"ab", Math::Rectangle(0, 10, 2, 0)), Phrase(U"cd", Math::Rectangle(5, 10, 7, 0)),
                              Phrase(U"ef", Math::Rectangle(5, 10, 5, 0))}));
  // Infinity times a non-zero coordinate is infinite and infinity times 0 is NaN, so the boxes at
  // 0 and the phrase of no width bring both kinds of unusable number into the measuring. The
  // object must still be made, with finite numbers throughout.
  const float inf = std::numeric_limits<float>::infinity();
  const auto text = builder_.BuildHorizontalTextObject(Whole(block), Math::Rectangle(0, 10, 7, 0), 0, false,
                                                       Math::Matrix(inf, 0, 0, inf, 0, 0), nullptr);
  ASSERT_NE(text, nullptr);
  for (const auto& line : text->lines) {
    EXPECT_TRUE(std::isfinite(line.top) && std::isfinite(line.height));
    for (const auto& run : line.runs) EXPECT_TRUE(std::isfinite(run.GetGap()));
    for (const auto& span : line.spans) {
      EXPECT_TRUE(std::isfinite(span.start) && std::isfinite(span.length));
      for (const float value : span.values) EXPECT_TRUE(std::isfinite(value) && value >= 0);
    }
  }
}

}  // namespace
}  // namespace text_object_builder_test
}  // namespace Converter::WordConverter
