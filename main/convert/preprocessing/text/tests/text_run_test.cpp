// Text runs: when phrases share a run, what a run's text keeps, and the links a run takes.

#include "main/convert/preprocessing/text/text_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"
#include "core/fonts/base/text_state.h"
#include "main/convert/preprocessing/text/round_to_multiple.h"
#include "main/convert/preprocessing/text/text_object.h"

namespace text_run_test {
namespace {

using Converter::Preprocessing::LinkPart;
using Converter::Preprocessing::RoundToMultiple;
using Converter::Preprocessing::RunStyle;
using Converter::Preprocessing::TextLine;
using Converter::Preprocessing::TextObject;
using Converter::Preprocessing::TextRun;

RunStyle Style(float size = 12, std::uint32_t color = 0) {
  RunStyle style;
  style.fontName = L"Helvetica";
  style.fontSize = RoundToMultiple(size, 0.5f);
  style.color = color;
  return style;
}

TextRun::Links Link(const std::wstring& target) { return {std::make_shared<LinkPart>(LinkPart{0, 1, target})}; }

// The runs of one line as "text|" per run, a trailing "+" on a run that ends the line.
std::string RunsOf(const TextObject& object) {
  std::string out;
  for (const auto& run : object.lines.back().runs) {
    for (wchar_t c : run.GetText()) out += static_cast<char>(c);
    out += run.IsLineBreak() ? "+|" : "|";
  }
  return out;
}

TEST(TextRunTest, PhrasesOfOneStyleShareARunUntilSomethingSeparatesThem) {
  struct Phrase {
    const wchar_t* text;
    RunStyle style;
    bool lineBreak = false;
    float gap = 0;
    TextRun::Links links = {};
  };
  RunStyle bold = Style();
  bold.bold = true;
  RunStyle stroked = Style();
  stroked.SetRenderMode(1);
  RunStyle otherLeading = Style();
  otherLeading.leading = 30;  // not part of the style
  otherLeading.serif = true;
  const struct {
    const char* what;
    std::vector<Phrase> phrases;
    std::string runs;
  } cases[] = {
      {"same style", {{L"a", Style()}, {L"b", Style()}, {L"c", Style(12, 0xFF0000)}}, "ab|c|"},
      {"sizes 11.74 and 11.76 round apart", {{L"a", Style(11.74f)}, {L"b", Style(11.76f)}}, "a|b|"},
      {"sizes 11.6 and 11.7 round together", {{L"a", Style(11.6f)}, {L"b", Style(11.7f)}}, "ab|"},
      {"bold", {{L"a", Style()}, {L"b", bold}}, "a|b|"},
      {"render mode", {{L"a", Style()}, {L"b", stroked}}, "a|b|"},
      {"leading and serif do not count", {{L"a", Style()}, {L"b", otherLeading}}, "ab|"},
      {"a line break starts a run and ends it", {{L"a", Style()}, {L"b", Style(), true}, {L"c", Style()}}, "a|b+|c|"},
      {"a gap ends a run", {{L"a", Style(), false, 3}, {L"b", Style()}}, "a|b|"},
      {"links keep runs apart", {{L"a", Style()}, {L"b", Style(), false, 0, Link(L"x")}, {L"c", Style()}}, "a|b|c|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextObject object({});
    object.AddLine(TextLine{});
    for (const auto& p : c.phrases) object.AppendRun(TextRun(p.text, p.style, p.links), p.lineBreak, p.gap);
    EXPECT_EQ(RunsOf(object), c.runs);
  }
}

TEST(TextRunTest, RoundingGoesHalfAwayFromZero) {
  const std::pair<float, float> cases[] = {{10.25f, 10.5f}, {10.75f, 11.0f}, {-10.25f, -10.5f},
                                           {11.74f, 11.5f}, {11.76f, 12.0f}, {0.0f, 0.0f}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToMultiple(value, 0.5f), rounded) << value;
}

TEST(TextRunTest, RenderModesGiveStrokedAndFilled) {
  const bool expected[8][2] = {{false, true}, {true, false}, {true, true}, {false, false},
                               {false, true}, {true, false}, {true, true}, {false, false}};
  for (int mode = 0; mode < 8; ++mode) {
    RunStyle style;
    style.SetRenderMode(mode);
    EXPECT_EQ(style.stroked, expected[mode][0]) << mode;
    EXPECT_EQ(style.filled, expected[mode][1]) << mode;
  }
}

TEST(TextRunTest, PhraseTextTurnsTabsIntoSpacesAndDropsUnmappedCharacters) {
  const struct {
    std::u32string unicodes;
    std::wstring text;
  } cases[] = {
      {U"A\tB", L"A B"},
      {std::u32string{U'A', 0, U'B'}, L"AB"},
      {std::u32string{0, 0}, L""},
      {U"\U0001F600", L"\U0001F600"},
  };
  for (const auto& c : cases) {
    Core::TextState state;
    Core::GraphicsStateParams params;
    Core::CPhrase phrase(nullptr, state, params);
    for (char32_t u : c.unicodes) {
      Core::TextChar ch(state, std::string("x"));
      ch.unicode = u;
      phrase.InsertChar(phrase.GetChars().size(), ch);
    }
    EXPECT_EQ(Converter::Preprocessing::GetPhraseText(phrase), c.text);
    // A run is made even of nothing.
    EXPECT_EQ(TextRun(phrase).GetText(), c.text);
  }
}

TEST(TextRunTest, LinksAreSetOnceAndLinesNeedALine) {
  TextRun run(L"www", Style());
  run.SetLinks(Link(L"first"));
  run.SetLinks(Link(L"second"));
  ASSERT_EQ(run.GetLinks().size(), 1u);
  EXPECT_EQ(run.GetLinks()[0]->target, L"first");

  TextObject object({Math::Rectangle(0, 10, 10, 0), 90, true});
  EXPECT_THROW(object.AppendRun(run, false, 0), std::logic_error);
  EXPECT_THROW(object.SetLineHeight(3), std::logic_error);
  object.BreakLine(true);  // nothing to mark
  object.AddLine(TextLine{});
  object.BreakLine(true);
  EXPECT_TRUE(object.lines.back().runs.empty());
  object.AppendRun(run, false, 0);
  object.BreakLine(false);
  EXPECT_FALSE(object.lines.back().runs.back().IsLineBreak());
  object.BreakLine(true);
  EXPECT_TRUE(object.lines.back().runs.back().IsLineBreak());
  object.AddSpan(1, 2, {0.5f});
  object.SetLineTop(7);
  EXPECT_EQ(object.lines.back().spans.at(0).values, std::vector<float>{0.5f});
  EXPECT_EQ(object.lines.back().top, 7);
  EXPECT_EQ(object.rotation, 90);
  EXPECT_TRUE(object.mirrored);
}

}  // namespace
}  // namespace text_run_test
