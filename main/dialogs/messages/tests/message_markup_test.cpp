// How message texts turn into lines, links and separators.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/dialogs/messages/message_markup.h"

namespace message_markup_test {
namespace {

using namespace Message;

// One letter per element: P(text), L(text>target), | for a separator.
std::wstring Describe(const TextList& list) {
  std::wstring out;
  for (const auto& element : list) {
    if (auto* link = dynamic_cast<HyperLink*>(element.get())) {
      out += L"L(" + link->Line() + L">" + link->Target() + L")";
    } else if (auto* plain = dynamic_cast<PlainText*>(element.get())) {
      out += L"P(" + plain->Line() + L")";
    } else {
      out += L"|";
    }
  }
  return out;
}

std::wstring Lines(const std::wstring& text) {
  std::wstring out;
  SplitLines(text, [&](const std::wstring& line, bool more) { out += L"[" + line + (more ? L"]+" : L"]"); });
  return out;
}

TEST(MessageLinesTest, EveryBreakKindEndsALineAndAFinalBreakAddsNone) {
  const struct {
    std::wstring text, lines;
  } cases[] = {
      {L"", L""},
      {L"A", L"[A]"},
      {L"A\r\nB", L"[A]+[B]"},
      {L"A\nB", L"[A]+[B]"},
      {L"A\fB", L"[A]+[B]"},
      {L"A\rB", L"[A]+[B]"},
      {L"A\u0085B", L"[A]+[B]"},
      {L"A\u2028B", L"[A]+[B]"},
      {L"A\u2029B", L"[A]+[B]"},
      {L"A\n", L"[A]"},
      {L"A\r\n", L"[A]"},
      {L"\nA", L"[]+[A]"},
      {L"A\n\nB", L"[A]+[]+[B]"},
      {L"A\n\r\nB", L"[A]+[]+[B]"},
      {L"A\r\rB", L"[A]+[]+[B]"},
      {L"A\n\n", L"[A]+[]"},
      {L"\n", L"[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << std::string(c.text.begin(), c.text.end());
}

TEST(MessageMarkupTest, LinksPlainTextAndSeparators) {
  const struct {
    std::wstring text, elements;
  } cases[] = {
      {L"", L""},
      {L"plain", L"P(plain)"},
      {L"See {hl}here{hl=https://kelo.example/} now", L"P(See )L(here>https://kelo.example/)P( now)"},
      {L"{hl}two\nlines{hl=t}", L"L(two>t)|L(lines>t)"},
      {L"a{hl}{hl=}b", L"P(a)P(b)"},
      {L"{hl}{hl=t}", L""},
      {L"{hl}x{hl=}", L"L(x>)"},
      {L"open {hl}never closed", L"P(open {hl}never closed)"},
      {L"{hl}x{hl=no brace", L"P({hl}x{hl=no brace)"},
      {L"{hl}a{hl}b{hl=t}", L"L(a{hl}b>t)"},
      {L"{hl}a{hl=t}}", L"L(a>t)P(})"},
      {L"{hl}a{hl=t}{hl}b{hl=u}", L"L(a>t)L(b>u)"},
      {L"line\n{hl}x{hl=t}\n", L"P(line)|L(x>t)P()"},
      {L"{hl}x\n{hl=t}after", L"L(x>t)|P(after)"},
      {L"{hl}x\n{hl=t}", L"L(x>t)"},
      {L"end\n", L"P(end)"},
  };
  for (const auto& c : cases) {
    TextList list;
    ParseText(c.text, list);
    EXPECT_EQ(Describe(list), c.elements) << std::string(c.text.begin(), c.text.end());
  }
}

}  // namespace
}  // namespace message_markup_test
