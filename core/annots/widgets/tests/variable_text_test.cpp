// The editable text of text-field widgets: typing, deleting, undo and redo through the widget's
// command history, caret moves, the maximum length counted in code points, and the layout into
// lines (multiline wrap, shrinking, comb cells, passwords, scrolling). Glyphs are 0.5 em wide.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/annots/widgets/variable_text.h"

namespace Core {
namespace variable_text_test {
namespace {

// A text area of `width` x `height` at size 10: every glyph 5 units wide, lines 10 units high.
struct Text : VariableText {
  // The rectangle takes left, top, right and bottom with y pointing up, so the area runs from 0 to
  // `height`. An alignment of 0 is left, 1 centred and 2 right.
  Text(float width, float height, bool multiline, std::int32_t alignment = 0) {
    Metrics metrics;
    metrics.advance = [](wchar_t) { return 0.5f; };
    Attach(Math::Rectangle(0.0f, height, width, 0.0f), 10.0f, metrics, multiline, alignment);
  }
};

// Start and count index the real text, line breaks and trailing spaces included. A password
// therefore comes back in clear here, not as asterisks.
std::vector<std::wstring> LineTexts(VariableText& text) {
  std::vector<std::wstring> lines;
  for (const VariableText::Line& line : text.GetLines()) lines.push_back(text.GetText().substr(line.start, line.count));
  return lines;
}

TEST(VariableTextTest, EditsUndoAndRedoAsCommands) {
  struct Case {
    const char* what;
    std::wstring start;
    std::uint32_t maximum;
    std::function<void(Text&)> edit;
    std::wstring expected;
    std::uint32_t caret;
  };
  // Typing X over "bc" in "abcd" first deletes to "ad" with the caret at 1, then inserts to "aXd"
  // with the caret at 2. Each undo takes back one of these steps. The last case shows the caret's
  // value after SetText while nothing has placed it yet: 0xFFFFFFFF.
  const Case cases[] = {
      {"typing at the end", L"ab", 0, [](Text& t) { t.MoveCaretToEnd(false), t.Insert(L"cd"); }, L"abcd", 4},
      {"the maximum length takes what fits", L"abcd", 5, [](Text& t) { t.MoveCaretToEnd(false), t.Insert(L"xyz"); },
       L"abcdx", 5},
      {"undoing a cut insert removes only what went in", L"abcd", 5,
       [](Text& t) { t.MoveCaretToEnd(false), t.Insert(L"xyz"), t.Undo(); }, L"abcd", 4},
      {"typing over a selection is two steps", L"abcd", 0, [](Text& t) { t.SetSelection(1, 3), t.Insert(L"X"); },
       L"aXd", 2},
      {"one undo leaves the deletion", L"abcd", 0, [](Text& t) { t.SetSelection(1, 3), t.Insert(L"X"), t.Undo(); },
       L"ad", 1},
      {"two undos bring the selection back", L"abcd", 0,
       [](Text& t) { t.SetSelection(1, 3), t.Insert(L"X"), t.Undo(), t.Undo(); }, L"abcd", 3},
      {"redo does it again", L"abcd", 0,
       [](Text& t) { t.SetSelection(1, 3), t.Insert(L"X"), t.Undo(), t.Undo(), t.Redo(), t.Redo(); }, L"aXd", 2},
      {"backspace", L"abcd", 0, [](Text& t) { t.SetSelection(2, 2), t.Delete(true); }, L"acd", 1},
      {"forward delete", L"abcd", 0, [](Text& t) { t.SetSelection(2, 2), t.Delete(false); }, L"abd", 2},
      {"backspace at the start", L"abcd", 0, [](Text& t) { t.SetSelection(0, 0), t.Delete(true); }, L"abcd", 0},
      {"delete at the end", L"abcd", 0, [](Text& t) { t.MoveCaretToEnd(false), t.Delete(false); }, L"abcd", 4},
      {"a character outside the basic plane is one", L"", 2, [](Text& t) { t.Insert(L"\U0001F600\u00e9z"); },
       L"\U0001F600\u00e9", 2},
      {"a NUL ends the typed text", L"", 0, [](Text& t) { t.Insert(std::wstring(L"ab\0cd", 5)); }, L"ab", 2},
      {"right past the end, then left", L"abc", 0,
       [](Text& t) { t.MoveCaretToEnd(false), t.MoveCaretRight(false), t.MoveCaretLeft(false); }, L"abc", 2},
      {"undo on an empty history", L"abc", 0, [](Text& t) { t.Undo(), t.Undo(); }, L"abc", 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text text(100, 20, false);
    // A maximum of 0 means no limit. Otherwise it is set before the text, and each starting text
    // fits within it.
    text.SetMaximumLength(c.maximum);
    text.SetText(c.start);
    c.edit(text);
    EXPECT_EQ(text.GetText(), c.expected);
    EXPECT_EQ(text.GetCaretPosition(), c.caret);
  }
}

TEST(VariableTextTest, EmptyDeletionsAreRecordedAndNewEditsDropTheRedoStack) {
  Text text(100, 20, false);
  text.SetText(L"ab");
  text.SetSelection(0, 0);
  EXPECT_FALSE(text.CanUndo());
  // With the caret at 0 a backspace removes nothing, yet it is recorded and can be undone.
  text.Delete(true);
  EXPECT_TRUE(text.CanUndo());
  EXPECT_EQ(text.GetText(), L"ab");
  text.Insert(L"x");
  // Undo takes back the x and puts the caret at 0 again, which is why the y typed next lands in
  // front of "ab".
  text.Undo();
  EXPECT_TRUE(text.CanRedo());
  text.Insert(L"y");
  EXPECT_FALSE(text.CanRedo());
  EXPECT_EQ(text.GetText(), L"yab");
}

TEST(VariableTextTest, MaximumLengthCutsAndZeroLifts) {
  Text text(100, 20, false);
  text.SetText(L"abcdef");
  // Lowering the maximum cuts text that is already there, not only what is typed later.
  text.SetMaximumLength(3);
  EXPECT_EQ(text.GetText(), L"abc");
  // Lifting the limit doesn't bring back the part that was cut; it only lets new text go in.
  text.SetMaximumLength(0);
  EXPECT_EQ(text.GetText(), L"abc");
  text.MoveCaretToEnd(false);
  text.Insert(L"defg");
  EXPECT_EQ(text.GetText(), L"abcdefg");
}

TEST(VariableTextTest, LaysOutLinesCellsAndPasswords) {
  struct Case {
    const char* what;
    float width;
    bool multiline;
    std::uint32_t maximum;
    bool comb;
    bool password;
    std::wstring text;
    std::vector<std::wstring> lines;
  };
  // An area 20 wide holds four glyphs of 5. In "ab cd ef" the second word would end at 25, so the
  // line breaks after the first space and keeps it.
  const Case cases[] = {
      {"CR LF ends a line and both stay in it", 100, true, 0, false, false, L"ab\r\ncd", {L"ab\r\n", L"cd"}},
      {"a lone CR ends a line too", 100, true, 0, false, false, L"ab\rcd\nef", {L"ab\r", L"cd\n", L"ef"}},
      {"wrap after the last space", 20, true, 0, false, false, L"ab cd ef", {L"ab ", L"cd ", L"ef"}},
      {"a word without a space breaks before its last glyph", 20, true, 0, false, false, L"abcde", {L"abcd", L"e"}},
      {"a space only at the start breaks the same way", 20, true, 0, false, false, L" abcd", {L" abc", L"d"}},
      {"a single line stays one line", 20, false, 0, false, false, L"abcdefgh", {L"abcdefgh"}},
      {"comb: one cell per character", 60, false, 6, true, false, L"123456", {L"1", L"2", L"3", L"4", L"5", L"6"}},
      {"comb without a maximum length lays out plainly", 60, false, 0, true, false, L"123", {L"123"}},
      {"password", 100, false, 0, false, true, L"secret", {L"secret"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text text(c.width, 40, c.multiline);
    text.SetMaximumLength(c.maximum);
    text.SetComb(c.comb);
    text.SetPassword(c.password);
    text.SetText(c.text);
    // In each case the lines together make up the whole text, so no character is lost between two
    // lines.
    EXPECT_EQ(LineTexts(text), c.lines);
    if (c.password) {
      EXPECT_EQ(text.GetShownText(), L"******");
    }
  }
}

TEST(VariableTextTest, PlacesShrinksAndCentresInCells) {
  // Eight glyphs need 40 units and the area has 20, so the single line is scaled by 0.5. The
  // line's width stays the unscaled 40, and the product gives the width it is drawn at.
  Text line(20, 20, false);
  line.SetText(L"abcdefgh");
  ASSERT_EQ(line.GetLines().size(), 1u);
  EXPECT_FLOAT_EQ(line.GetLines()[0].scale, 0.5f);
  EXPECT_FLOAT_EQ(line.GetLines()[0].width * line.GetLines()[0].scale, 20.0f);

  Text comb(60, 20, false);
  comb.SetMaximumLength(6);
  comb.SetComb(true);
  comb.SetText(L"123456");
  ASSERT_EQ(comb.GetLines().size(), 6u);
  // Cells are 60 / 6 = 10 wide and a glyph 5, so 2.5 remain on each side: the glyphs start at 2.5,
  // 12.5 and so on up to 52.5.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(comb.GetLines()[i].x, 10.0f * i + 2.5f) << i;

  Text wrapped(20, 40, true);
  wrapped.SetText(L"ab\r\ncd");
  // The CR and LF are characters 2 and 3, so index 4 is the "c" that opens the second line.
  EXPECT_EQ(wrapped.LineOf(4), 1u);
  EXPECT_FLOAT_EQ(wrapped.GetLines()[0].baseline, 30.0f);
  EXPECT_FLOAT_EQ(wrapped.GetLines()[1].baseline, 20.0f);

  // A line break takes no room: centred and right-aligned lines sit by their glyphs alone.
  for (const std::int32_t alignment : {1, 2}) {
    Text aligned(100, 40, true, alignment);
    aligned.SetText(L"ab\r\ncd\ref");
    ASSERT_EQ(aligned.GetLines().size(), 3u);
    for (const VariableText::Line& line : aligned.GetLines()) {
      EXPECT_FLOAT_EQ(line.width, 10.0f);
      // Two glyphs are 10 wide. Centred they start at (100 - 10) / 2 = 45, right-aligned at 100 -
      // 10 = 90.
      EXPECT_FLOAT_EQ(line.x, alignment == 1 ? 45.0f : 90.0f);
    }
  }
}

TEST(VariableTextTest, HitsAndCaretLinesOfWrappedText) {
  Text text(20, 40, true);
  text.SetText(L"ab cd ef");  // "ab ", "cd ", "ef"
  // Right of a wrapped line: before the space that ended it; right of the last line: the end.
  EXPECT_EQ(text.HitTest(Math::Point(19.0f, 32.0f)), 2u);
  // The baselines are at 30, 20 and 10, so the heights 32, 22 and 12 used here fall in the first,
  // second and third line.
  EXPECT_EQ(text.HitTest(Math::Point(19.0f, 12.0f)), 8u);
  // Left and right halves of a glyph.
  EXPECT_EQ(text.HitTest(Math::Point(1.0f, 22.0f)), 3u);
  // The "c" spans 0 to 5. A point at 1 gives the position before it, 3, and a point at 4 the
  // position after it.
  EXPECT_EQ(text.HitTest(Math::Point(4.0f, 22.0f)), 4u);
  text.SetCaret(4);
  // The end of the wrapped line "cd " is 5, before its space, because position 6 already belongs
  // to the next line.
  text.MoveCaretToLineEnd(false);
  EXPECT_EQ(text.GetCaretPosition(), 5u);
  text.MoveCaretToLineStart(false);
  EXPECT_EQ(text.GetCaretPosition(), 3u);
  text.MoveCaretDown(false);
  EXPECT_EQ(text.GetCaretPosition(), 6u);
  // Passing true extends the selection: the anchor stays at 6 while the caret moves up to 3.
  text.MoveCaretUp(true);
  EXPECT_EQ(text.GetCaretPosition(), 3u);
  EXPECT_EQ(text.GetSelectionAnchor(), 6u);
}

TEST(VariableTextTest, ScrollsWholeLinesIntoView) {
  // Four lines show; each "x\n" is a line.
  Text text(100, 40, true);
  // Nine pairs and a last "x" make 19 characters on ten lines.
  std::wstring ten;
  for (int i = 0; i < 9; ++i) ten += L"x\n";
  ten += L"x";
  text.SetText(ten);
  EXPECT_EQ(text.GetLineCount(), 10u);
  EXPECT_TRUE(text.IsOverflowing());
  text.MoveCaretToEnd(false);
  EXPECT_EQ(text.GetFirstVisibleLine(), 6u);
  // Down to seven lines: the view moves up so that it stays full.
  text.SetSelection(13, 19);
  // Removing characters 13 to 18 leaves six pairs and an "x", so seven lines. The view could not
  // stay at 6 without empty room, and moves to 7 - 4 = 3.
  text.Delete(true);
  EXPECT_EQ(text.GetLineCount(), 7u);
  EXPECT_EQ(text.GetFirstVisibleLine(), 3u);
  text.MoveCaretToStart(false);
  EXPECT_EQ(text.GetFirstVisibleLine(), 0u);
  EXPECT_FLOAT_EQ(text.GetLines()[0].baseline, 30.0f);
}

TEST(VariableTextTest, TheSelectionIsABoxPerVisibleLineCutToTheArea) {
  // Glyphs 5 wide; lines 10 high with the ascent 8 above the baseline and the descent 2 below.
  struct Case {
    const char* what;
    float width, height;
    bool multiline;
    std::uint32_t comb;  // maximum length of a comb, 0 for none
    std::wstring text;
    std::uint32_t anchor, caret;
    std::vector<Math::Rectangle> rects;  // left, top, right, bottom
  };
  // A single line is centred in the height, so in 20 it spans 15 to 5, while multiline text starts
  // at the top and spans 18 to 8. There the second line would reach from 8 to -2 and is cut at 0.
  // In a comb the box covers the whole cell of 10, not just the glyph of 5.
  const Case cases[] = {
      {"nothing selected", 100, 20, false, 0, L"abcd", 2, 2, {}},
      {"two glyphs of one line, caret before the anchor", 100, 20, false, 0, L"abcd", 3, 1, {{5, 15, 15, 5}}},
      {"across a line break, which takes no room", 100, 20, true, 0, L"ab\ncd", 1, 4, {{5, 18, 10, 8}, {0, 8, 5, 0}}},
      {"lines scrolled out of view are left out", 100, 10, true, 0, L"ab\ncd", 0, 5, {{0, 8, 10, 0}}},
      {"a glyph wider than the area is cut to it", 3, 20, true, 0, L"ab", 0, 1, {{0, 18, 3, 8}}},
      {"one cell per comb glyph", 60, 20, false, 6, L"1234", 1, 3, {{10, 15, 20, 5}, {20, 15, 30, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text text(c.width, c.height, c.multiline);
    if (c.comb != 0) {
      text.SetMaximumLength(c.comb);
      text.SetComb(true);
    }
    text.SetText(c.text);
    text.SetSelection(c.anchor, c.caret);
    const auto rects = text.GetSelectionRects();
    // The count must match before the loop indexes both lists by the same i.
    ASSERT_EQ(rects.size(), c.rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
      EXPECT_FLOAT_EQ(rects[i].left, c.rects[i].left) << i;
      EXPECT_FLOAT_EQ(rects[i].top, c.rects[i].top) << i;
      EXPECT_FLOAT_EQ(rects[i].right, c.rects[i].right) << i;
      EXPECT_FLOAT_EQ(rects[i].bottom, c.rects[i].bottom) << i;
    }
  }
}

}  // namespace
}  // namespace variable_text_test
}  // namespace Core
