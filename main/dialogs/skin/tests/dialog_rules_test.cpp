// The small rules that every dialog shares: captions, centring, the interface face, units, the
// password prompt's layout and the page number of the full-screen bar's boxes.

#include <gtest/gtest.h>

#include "main/dialogs/messages/ask_password_layout.h"
#include "main/dialogs/pages/setup/measurement_units.h"
#include "main/dialogs/skin/dialog_placement.h"
#include "main/dialogs/skin/fixed_width_measurer.h"
#include "main/dialogs/skin/ui_font_provider.h"
#include "main/view/navigation/fullscreen_navigation_page_edit.h"

namespace dialog_rules_test {
namespace {

TEST(DialogCaptionTest, TheProductNameGoesInFrontUnlessTheTextNamesIt) {
  EXPECT_EQ(Dialogs::MakeDialogCaption(L"Kelo PDF 5"), L"Kelo PDF 5");
  EXPECT_EQ(Dialogs::MakeDialogCaption(L"About Kelo"), L"About Kelo");
  EXPECT_EQ(Dialogs::MakeDialogCaption(L"Open"), L"Kelo PDF 5 - Open");
  EXPECT_EQ(Dialogs::MakeDialogCaption(L"kelo"), L"Kelo PDF 5 - kelo");
  EXPECT_EQ(Dialogs::MakeDialogCaption(L""), L"Kelo PDF 5 - ");
}

TEST(DialogCaptionTest, CentringRoundsHalvesDownAndFallsBackTo100) {
  EXPECT_EQ(Dialogs::CenterDialog(Math::RECT{0, 0, 1000, 800}, 300, 200), (Math::RECT{350, 300, 650, 500}));
  // Odd differences: 101 / 2 and -101 / 2 both round towards minus infinity.
  EXPECT_EQ(Dialogs::CenterDialog(Math::RECT{10, 20, 411, 321}, 300, 200), (Math::RECT{60, 70, 360, 270}));
  EXPECT_EQ(Dialogs::CenterDialog(Math::RECT{0, 0, 199, 99}, 300, 200), (Math::RECT{-51, -51, 249, 149}));
  EXPECT_EQ(Dialogs::CenterDialog(std::nullopt, 300, 200), (Math::RECT{100, 100, 400, 300}));
}

TEST(UIFontProviderTest, JapaneseAndChineseUseMeiryoUi) {
  for (int language : {0, 1, 2, 3, 4, 6, 7, 9, -1})
    EXPECT_EQ(Dialogs::UIFontProvider::GetFaceName(language), L"Tahoma");
  EXPECT_EQ(Dialogs::UIFontProvider::GetFaceName(5), L"Meiryo UI");
  EXPECT_EQ(Dialogs::UIFontProvider::GetFaceName(8), L"Meiryo UI");
}

TEST(MeasurementUnitsTest, ConvertsInFloats) {
  EXPECT_EQ(Dialogs::MeasurementUnits::Convert(2, 1, 210.0f), 8.2677174f);
  for (float value : {0.0f, 1.0f, 595.27563f, -3.5f, 1e6f}) {
    EXPECT_EQ(Dialogs::MeasurementUnits::Convert(4, 0, Dialogs::MeasurementUnits::Convert(0, 4, value)), value);
  }
  EXPECT_FLOAT_EQ(Dialogs::MeasurementUnits::Convert(3, 2, 2.5f), 25.0f);
  EXPECT_FLOAT_EQ(Dialogs::MeasurementUnits::Convert(1, 4, 1.0f), 72.0f);
  EXPECT_EQ(Dialogs::MeasurementUnits::Convert(7, 1, 5.0f), 5.0f);
  EXPECT_EQ(Dialogs::MeasurementUnits::GetName(2), L"Millimetrs");
  EXPECT_EQ(Dialogs::MeasurementUnits::GetName(1), L"Inch");
  EXPECT_EQ(Dialogs::MeasurementUnits::GetName(5), L"");
}

TEST(AskPasswordLayoutTest, SizesFollowThePrompt) {
  const Dialogs::FixedWidthMeasurer measurer;
  const Dialogs::TextExtent button{75, 23};
  const auto shortPrompt = Dialogs::AskPasswordLayout::Compute(L"Enter the password", measurer, 20, button, button);
  EXPECT_EQ(shortPrompt.clientWidth, 318);
  EXPECT_EQ(shortPrompt.prompt, (Math::RECT{9, 9, 309, 22}));
  EXPECT_EQ(shortPrompt.edit, (Math::RECT{9, 31, 309, 51}));
  EXPECT_EQ(shortPrompt.cancel, (Math::RECT{234, 60, 309, 83}));
  EXPECT_EQ(shortPrompt.ok, (Math::RECT{150, 60, 225, 83}));
  EXPECT_EQ(shortPrompt.clientHeight, 92);

  // An empty middle line keeps its height; the widest line sets the width.
  const std::wstring wide(60, L'w');
  const auto lines = Dialogs::AskPasswordLayout::Compute(L"first\n\n" + wide, measurer, 20, button, button);
  EXPECT_EQ(lines.prompt, (Math::RECT{9, 9, 369, 48}));
  EXPECT_EQ(lines.clientWidth, 378);
  EXPECT_EQ(lines.clientHeight, 92 + 26);
}

// A page box takes a whole decimal number within 32 bits; anything else is no number at all.
TEST(FullscreenNaviPageEditTest, OnlyAWholeNumberWithin32BitsIsAPage) {
  const struct {
    const wchar_t* text;
    std::optional<int> page;
  } cases[] = {
      {L"3", 3},
      {L"0", 0},
      {L"007", 7},
      {L"2147483647", 2147483647},
      {L"-2", -2},
      {L"", std::nullopt},
      {L"2147483648", std::nullopt},  // one past 32 bits, not wrapped to a negative page
      {L"4294967299", std::nullopt},  // would wrap to page 3
      {L"12a", std::nullopt},
      {L" 3", std::nullopt},
      {L"+3", std::nullopt},
      {L"-", std::nullopt},
      {L"\u0663", std::nullopt},  // a digit of another script
  };
  for (const auto& c : cases) EXPECT_EQ(View::FullscreenNaviPageEdit::ParsePage(c.text), c.page) << c.text;
}

}  // namespace
}  // namespace dialog_rules_test
