// The filtered edits and the frameless button's layout rules: what each edit lets in as keys are
// typed, and where each theme puts the image and the text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/controls/edits/inplace_edit.h"
#include "main/controls/edits/list_box.h"
#include "main/controls/edits/numeric_float_edit.h"
#include "main/controls/edits/page_range_edit.h"
#include "main/controls/edits/report_control.h"
#include "main/controls/edits/unborder_button_theme.h"

namespace filtered_edits_test {
namespace {

using Platform::Ui::EditFilter;
using Platform::Ui::EditState;

// Types `keys` one by one with the caret at the end, as a user would, through the filter and the
// key-up correction; the text left.
std::wstring Type(const EditFilter& filter, std::wstring text, const std::u32string& keys) {
  for (const char32_t c : keys) {
    EditState state{text, text.size(), text.size()};
    if (!filter.onChar || filter.onChar(c, state)) {
      if (c == 8) {
        if (!text.empty()) text.pop_back();
      } else if (c != 13) {
        text += static_cast<wchar_t>(c);
      }
    }
    if (filter.onKeyUp) filter.onKeyUp(text);
  }
  return text;
}

TEST(FilteredEditsTest, EachEditLetsInWhatItsNumbersNeed) {
  const Controls::PageRangeEdit range;
  const Controls::MultiPageRangeEdit multi;
  struct Case {
    const char* name;
    EditFilter filter;
    const wchar_t* start;
    const char32_t* keys;
    const wchar_t* after;
  };
  const Case cases[] = {
      {"range: a first 0 is refused", Controls::InplaceEdit::Filter(), L"", U"0", L""},
      {"range: 1 then 0 gives 10", Controls::InplaceEdit::Filter(), L"", U"10", L"10"},
      {"range: a first minus is refused", Controls::InplaceEdit::Filter(), L"", U"-5", L"5"},
      {"range: no range end begins with 0", Controls::InplaceEdit::Filter(), L"", U"5-0", L"5-"},
      {"range: a second minus is refused", Controls::InplaceEdit::Filter(), L"", U"5-7-", L"5-7"},
      {"range: letters and blanks are refused", Controls::InplaceEdit::Filter(), L"", U"1a b2", L"12"},
      {"range: a pasted leading 0 goes at the next key release", Controls::InplaceEdit::Filter(), L"012", U"3", L"123"},
      {"pages: a comma after a range", range.Filter(), L"1-3", U",", L"1-3,"},
      {"pages: the range has its dash", range.Filter(), L"1-3", U"-", L"1-3"},
      {"pages: no two separators together", range.Filter(), L"1-3", U",,", L"1-3,"},
      {"pages: the last range takes a dash", range.Filter(), L"1-3,5", U"-", L"1-3,5-"},
      {"pages: no separator first", range.Filter(), L"", U"-,1", L"1"},
      {"pages: no semicolon", range.Filter(), L"1", U";", L"1"},
      {"pages: letters and blanks are refused", range.Filter(), L"1", U"a ", L"1"},
      {"split: a dash after a semicolon", multi.Filter(), L"1-3;4", U"-", L"1-3;4-"},
      {"split: a semicolon after a range", multi.Filter(), L"1-3", U";", L"1-3;"},
      {"split: the range has its dash", multi.Filter(), L"1-3", U"-", L"1-3"},
      {"split: letters are refused", multi.Filter(), L"1", U"x", L"1"},
      {"number: one point only", Controls::NumericFloatEdit::Filter(), L"12.5", U".", L"12.5"},
      {"number: digits after it", Controls::NumericFloatEdit::Filter(), L"12.5", U"3", L"12.53"},
      {"number: a leading point", Controls::NumericFloatEdit::Filter(), L"", U".5", L".5"},
      {"number: no sign, exponent or letters", Controls::NumericFloatEdit::Filter(), L"1", U"-e+x", L"1"},
      {"number: Backspace", Controls::NumericFloatEdit::Filter(), L"12", U"\b", L"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Type(c.filter, c.start, c.keys), c.after);
  }
}

TEST(FilteredEditsTest, SeparatorsLookAtTheCaretAndTheSelection) {
  const Controls::PageRangeEdit range;
  // The caret at 0, and a dash right after the caret.
  EXPECT_FALSE(range.AcceptChar(U',', EditState{L"12", 0, 0}));
  EXPECT_FALSE(range.AcceptChar(U',', EditState{L"1-3", 1, 1}));
  // The copy, cut and paste control characters are refused by the range and number edits.
  for (const char32_t control : {U'\x03', U'\x18', U'\x16'}) {
    EXPECT_FALSE(range.AcceptChar(control, EditState{L"1", 1, 1}));
    EXPECT_FALSE(Controls::NumericFloatEdit::AcceptChar(control, EditState{L"1", 1, 1}));
  }
  EXPECT_FLOAT_EQ(Controls::GetWindowFloat(L"  12.5mm"), 12.5f);
  EXPECT_FLOAT_EQ(Controls::GetWindowFloat(L"abc"), 0.0f);
}

TEST(ReportControlTest, DatesAndNumbersShowAndSortByValue) {
  Controls::ReportControl::DateTime date{2020, 1, 2, 15, 4, 5, true};
  EXPECT_EQ(Controls::ReportControl::FormatDate(date), L"Thu Jan/02/2020 03:04 PM");
  Controls::ReportControl::DateTime later = date;
  later.day = 3;
  EXPECT_LT(Controls::ReportControl::DateItem(date).sortKey, Controls::ReportControl::DateItem(later).sortKey);
  Controls::ReportControl::DateTime invalid = date;
  invalid.month = 13;
  EXPECT_EQ(Controls::ReportControl::DateItem(invalid).text, L"");
  EXPECT_LT(Controls::ReportControl::DateItem(invalid).sortKey, Controls::ReportControl::DateItem(date).sortKey);
  EXPECT_EQ(Controls::ReportControl::NumberItem(14).text, L"14");
  EXPECT_EQ(Controls::ReportControl::NumberItem(2.6).text, L"3");
}

TEST(UnborderButtonThemeTest, TheFlatThemeCentresItsText) {
  // Halves truncate toward zero.
  const Math::RECT text = Controls::UnborderButtonTheme::TextRect({0, 0, 91, 21}, {40, 14});
  EXPECT_EQ(text.left, 25);
  EXPECT_EQ(text.top, 3);
  EXPECT_EQ(text.right, 65);
  Controls::ButtonImages images;
  images.normal = true;
  Controls::ButtonDrawState pressed;
  pressed.pressed = true;
  // No pressed or hot image: the normal one.
  EXPECT_EQ(Controls::UnborderButtonTheme::ChooseImage(pressed, images), Controls::ButtonImage::Normal);
  images.hot = true;
  EXPECT_EQ(Controls::UnborderButtonTheme::ChooseImage(pressed, images), Controls::ButtonImage::Hot);
  Controls::ButtonDrawState focused;
  focused.focus = true;
  EXPECT_TRUE(Controls::UnborderButtonTheme::DrawsFocus(ButtonStyle::FocusRect, focused));
  EXPECT_FALSE(Controls::UnborderButtonTheme::DrawsFocus(0, focused));
}

TEST(UnborderButtonThemeTest, TheMultilineThemePlacesImageAboveText) {
  Controls::UnborderButtonMultilineTheme::Input input;
  input.item = {0, 0, 80, 60};
  input.clientWidth = 80;
  input.clientHeight = 60;
  input.text = L"&Open";
  input.lineExtent = {30, 12};
  input.wrappedExtent = [](int width) { return Platform::Ui::TextSize{width, 36}; };
  input.imageWidth = input.imageHeight = 32;
  input.imageGap = 2;
  input.style = ButtonStyle::TwoRows;
  const auto plain = Controls::UnborderButtonMultilineTheme::Compute(input);
  EXPECT_FALSE(plain.multiLine);
  EXPECT_EQ(plain.shownText, L"Open");
  EXPECT_EQ(plain.spacing, (60 - 32 - 12) / 5);
  EXPECT_EQ(plain.imageAt.x, (80 - 32) / 2);
  EXPECT_EQ(plain.imageAt.y, 2 + 2 * plain.spacing);
  // Checked: the text and the image one pixel right and down.
  input.state.checked = true;
  const auto checked = Controls::UnborderButtonMultilineTheme::Compute(input);
  EXPECT_EQ(checked.textAt.left, plain.textAt.left + 1);
  EXPECT_EQ(checked.textAt.top, plain.textAt.top + 1);
  EXPECT_EQ(checked.imageAt.x, plain.imageAt.x + 1);
  EXPECT_EQ(checked.imageAt.y, plain.imageAt.y + 1);
  input.state.checked = false;
  // A line break, or a text wider than the button, wraps.
  input.text = L"Open\nfile";
  EXPECT_TRUE(Controls::UnborderButtonMultilineTheme::Compute(input).multiLine);
  input.text = L"Open";
  input.lineExtent = {90, 12};
  EXPECT_TRUE(Controls::UnborderButtonMultilineTheme::Compute(input).multiLine);
  // A tall image in a short button: no negative spacing.
  input.imageHeight = 100;
  EXPECT_EQ(Controls::UnborderButtonMultilineTheme::Compute(input).spacing, 0);
  EXPECT_EQ(Controls::UnborderButtonMultilineTheme::StripMnemonics(L"Save && &Close"), L"Save & Close");
}

TEST(ListBoxTest, ItemsShowTheirImageCentredAndTextAtOneIndent) {
  EXPECT_EQ(Controls::ListBox().MeasureItem(), 32);
  const Math::RECT item{10, 64, 210, 96};
  const Controls::ListBox::ItemLayout drawn = Controls::ListBox::Layout(item, 24, 20, 14);
  EXPECT_TRUE(drawn.icon);
  EXPECT_EQ(drawn.iconAt.x, 10 + 4);
  EXPECT_EQ(drawn.iconAt.y, 64 + 6);
  EXPECT_EQ(drawn.text.left, 10 + 35);
  EXPECT_EQ(drawn.text.top, 64 + 9);
  // No image: the text at the same indent.
  const Controls::ListBox::ItemLayout bare = Controls::ListBox::Layout(item, 0, 0, 14);
  EXPECT_FALSE(bare.icon);
  EXPECT_EQ(bare.text.left, drawn.text.left);
  EXPECT_EQ(Controls::ListBox::ChooseBackground(true, true, false), Controls::ListBox::Background::Highlight);
  EXPECT_EQ(Controls::ListBox::ChooseBackground(false, false, true), Controls::ListBox::Background::Window);
  EXPECT_EQ(Controls::ListBox::ChooseBackground(false, true, false), Controls::ListBox::Background::Keep);
  EXPECT_EQ(Controls::ListBox::ChooseTextColour(true, true), Controls::ListBox::TextColour::HighlightText);
  EXPECT_EQ(Controls::ListBox::ChooseTextColour(false, true), Controls::ListBox::TextColour::GrayText);
}

}  // namespace
}  // namespace filtered_edits_test
