// Message box sizes with a measurer of 6 pixels per character and 13 per line.

#include <gtest/gtest.h>

#include <string>

#include "main/dialogs/messages/message_layout.h"
#include "main/dialogs/messages/message_markup.h"
#include "main/dialogs/skin/fixed_width_measurer.h"

namespace message_layout_test {
namespace {

using namespace Message;

std::wstring Repeat(const std::wstring& word, int times) {
  std::wstring out;
  for (int i = 0; i < times; ++i) out += word;
  return out;
}

Buttons Ids(std::initializer_list<int> ids, const std::wstring& caption = L"OK") {
  Buttons buttons;
  for (int id : ids) buttons.Add(caption, id);
  return buttons;
}

BoxLayout Lay(const std::wstring& text, unsigned icon, const Buttons& buttons, int captionWidth = 0) {
  TextList list;
  ParseText(text, list);
  return LayOut(list, icon, buttons, Dialogs::FixedWidthMeasurer(), captionWidth);
}

TEST(MessageLayoutTest, SizesOfTheBox) {
  const std::wstring words = Repeat(L"abcd ", 100);  // 30 pixels a word
  const std::wstring longCaption = L"A very long caption";  // 114 + 14 pixels
  const struct {
    const char* what;
    std::wstring text;
    unsigned icon;
    Buttons buttons;
    int captionWidth;
    int width, height;
    Math::IntegerPoint icon_at;
    Math::RECT text_rect;
    Math::RECT first_button;
  } cases[] = {
      {"one line beside a warning",
       L"Hello world",
       Icon::Warning,
       Ids({1}),
       0,
       44 + 66 + 30,
       32 + 72 + 23,
       {12, 12},
       {56, 21, 122, 34},
       {30, 56, 110, 79}},
      {"one line without icon",
       L"Hello world",
       Icon::None,
       Ids({1}),
       0,
       80 + 30,
       13 + 60 + 23,
       {0, 0},
       {12, 12, 78, 25},
       {15, 31, 95, 54}},
      {"wraps at 482 beside an icon",
       words,
       Icon::Error,
       Ids({1}),
       0,
       44 + 480 + 30,
       91 + 72 + 23,
       {12, 12 + 29},
       {56, 12, 536, 103},
       {237, 115, 317, 138}},
      {"wraps at 526 without",
       words,
       Icon::None,
       Ids({1}),
       0,
       510 + 30,
       78 + 60 + 23,
       {0, 0},
       {12, 12, 522, 90},
       {230, 96, 310, 119}},
      {"unknown kind keeps the icon area",
       L"Hi",
       9,
       Ids({1}),
       0,
       80 + 30,
       32 + 72 + 23,
       {12, 12},
       {56, 21, 68, 34},
       {15, 56, 95, 79}},
      {"a row wider than the text",
       L"Short",
       Icon::None,
       Ids({6, 7, 9, 2}, longCaption),
       0,
       4 * 128 + 36 + 30,
       13 + 60 + 23,
       {0, 0},
       {12, 12, 42, 25},
       {15, 31, 143, 54}},
      {"a wide caption",
       L"Hi",
       Icon::None,
       Ids({1}),
       700,
       700,
       13 + 60 + 23,
       {0, 0},
       {12, 12, 24, 25},
       {310, 31, 390, 54}},
      {"no buttons", L"Hi", Icon::None, Buttons(), 0, 12 + 30, 13 + 60, {0, 0}, {12, 12, 24, 25}, {}},
      {"empty text",
       L"",
       Icon::Information,
       Ids({1}),
       0,
       80 + 30,
       32 + 72 + 23,
       {12, 12},
       {56, 28, 56, 28},
       {15, 56, 95, 79}},
      // The block reaches the lowest line, so the buttons stay below a text that starts with a break.
      {"a leading break",
       L"\nSecond",
       Icon::None,
       Ids({1}),
       0,
       80 + 30,
       26 + 60 + 23,
       {0, 0},
       {12, 12, 48, 38},
       {15, 44, 95, 67}},
      {"an empty line in the middle",
       L"A\n\nB",
       Icon::None,
       Ids({1}),
       0,
       80 + 30,
       39 + 60 + 23,
       {0, 0},
       {12, 12, 18, 51},
       {15, 57, 95, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BoxLayout box = Lay(c.text, c.icon, c.buttons, c.captionWidth);
    EXPECT_EQ(box.width, c.width);
    EXPECT_EQ(box.height, c.height);
    EXPECT_EQ(box.icon.x, c.icon_at.x);
    EXPECT_EQ(box.icon.y, c.icon_at.y);
    EXPECT_EQ(box.text, c.text_rect);
    ASSERT_EQ(box.buttons.size(), c.buttons.Entries().size());
    if (!box.buttons.empty()) {
      EXPECT_EQ(box.buttons[0].rect, c.first_button);
    }
    for (const auto& button : box.buttons) {
      EXPECT_LE(button.rect.bottom, box.height);
      EXPECT_GT(button.rect.top, box.text.bottom);
    }
  }
}

TEST(MessageLayoutTest, ButtonsAreAtLeast80WideAnd12Apart) {
  const BoxLayout box = Lay(L"Question?", Icon::Question, Buttons().Add(L"Yes", 6).Add(L"No", 7).Add(L"Change All", 9));
  ASSERT_EQ(box.buttons.size(), 3u);
  EXPECT_EQ(box.buttons[0].id, 6);
  EXPECT_EQ(box.buttons[2].id, 9);
  EXPECT_EQ(box.buttons[0].rect.right - box.buttons[0].rect.left, 80);
  EXPECT_EQ(box.buttons[2].rect.right - box.buttons[2].rect.left, 80);  // 60 + 14 rounds up to 80
  EXPECT_EQ(box.buttons[1].rect.left - box.buttons[0].rect.right, 12);
  EXPECT_EQ(box.buttons[0].rect.bottom - box.buttons[0].rect.top, 23);
  EXPECT_EQ(MeasureButton(Dialogs::FixedWidthMeasurer(), L"A caption wider").cx, 15 * 6 + 14);
}

TEST(MessageFlowTest, WordsWrapWithTheirSpacesAndLongWordsAreCut) {
  const Dialogs::FixedWidthMeasurer measurer;
  // Leading spaces form a word; "ab " and "cd" fit a 36-pixel line only one at a time.
  PlainText line(L"  ab cd");
  FlowState flow;
  line.Layout(measurer, flow, 30);
  ASSERT_EQ(line.Words().size(), 3u);
  EXPECT_EQ(line.Words()[0]->GetText(), L"  ");
  EXPECT_EQ(line.Words()[1]->GetText(), L"ab ");
  EXPECT_EQ(line.Words()[1]->Parts()[0]->rect, (Math::RECT{12, 0, 30, 13}));
  // "ab " ended exactly at the limit: the next word starts the next line.
  EXPECT_EQ(line.Words()[2]->Parts()[0]->rect, (Math::RECT{0, 13, 12, 26}));

  // A path wider than the line is cut into pieces on successive lines, none empty.
  PlainText path(L"/" + Repeat(L"x", 99));
  FlowState cut{0, 0, 12, 0};
  path.Layout(measurer, cut, 300);
  const auto& parts = path.Words()[0]->Parts();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0]->rect, (Math::RECT{12, 0, 300, 13}));  // 48 characters behind the 12 pixels used
  EXPECT_EQ(parts[1]->rect, (Math::RECT{0, 13, 300, 26}));
  EXPECT_EQ(parts[2]->text.size(), 2u);
  EXPECT_EQ(cut.height, 39);
  EXPECT_EQ(cut.x, 0);
  EXPECT_EQ(cut.y, 39);

  // With no room left on the line, a cut word starts on the next one.
  PlainText tight(Repeat(L"y", 60));
  FlowState full{0, 0, 298, 0};
  tight.Layout(measurer, full, 300);
  EXPECT_EQ(tight.Words()[0]->Parts()[0]->rect.left, 0);
  EXPECT_EQ(tight.Words()[0]->Parts()[0]->rect.top, 13);
}

TEST(MessageFlowTest, OnlyLinkPiecesHit) {
  TextList list;
  ParseText(L"See {hl}here{hl=https://kelo.example/} now", list);
  FlowState flow;
  for (auto& element : list) element->Layout(Dialogs::FixedWidthMeasurer(), flow, 526);
  auto hit = [&](int x, int y) {
    std::wstring target;
    for (auto& element : list) {
      target = element->GetLinkAt({x, y});
      if (!target.empty()) break;
    }
    return target;
  };
  EXPECT_EQ(hit(24, 0), L"https://kelo.example/");
  EXPECT_EQ(hit(47, 12), L"https://kelo.example/");
  EXPECT_EQ(hit(23, 5), L"");
  EXPECT_EQ(hit(48, 5), L"");
  EXPECT_EQ(hit(30, 13), L"");
  EXPECT_TRUE(list[1]->HitTest({30, 5}));
  EXPECT_FALSE(list[0]->HitTest({5, 5}));
}

}  // namespace
}  // namespace message_layout_test
