// The text colour kept in a default appearance text: read from its last colour operator, written
// as one "rg" in place of every colour operator, the font setting kept.

#include <gtest/gtest.h>

#include "core/forms/script/widget_text_color.h"

namespace JavaScript {
namespace widget_text_color_test {
namespace {

TEST(WidgetTextColorTest, ReadsTheLastColourOperator) {
  const struct {
    const char* appearance;
    std::uint32_t color;
  } cases[] = {
      {"/Helv 12 Tf 0 0 1 rg", 0xFF0000FFu},
      {"/Helv 12 Tf 0.5 g", 0xFF808080u},
      {"0 g /Helv 12 Tf 1 0 0 rg", 0xFFFF0000u},
      {"/Helv 12 Tf 0 0 0 1 k", 0xFF000000u},
      {"/Helv 12 Tf 1 0 0 0 k", 0xFF00FFFFu},
      {"/Helv 12 Tf", 0xFF000000u},
      {"", 0xFF000000u},
      {"/Helv 12 Tf x y z rg", 0xFF000000u},  // operands that are no numbers
      {"rg", 0xFF000000u},
      {"/Helv 12 Tf 2 -1 0 rg", 0xFFFF0000u},  // components clamped to 0..1
  };
  for (const auto& c : cases) EXPECT_EQ(WidgetTextColor::FromAppearance(c.appearance), c.color) << c.appearance;
}

TEST(WidgetTextColorTest, WritesOneRgbOperatorAndKeepsTheRest) {
  EXPECT_EQ(WidgetTextColor::WithColor("/Helv 12 Tf 0 g", 0xFFFF0000u), "/Helv 12 Tf 1 0 0 rg");
  EXPECT_EQ(WidgetTextColor::WithColor("0 0 1 rg /Helv 0 Tf 0.5 g", 0xFF7F7F7Fu), "/Helv 0 Tf 0.498 0.498 0.498 rg");
  EXPECT_EQ(WidgetTextColor::WithColor("", 0xFF00FF00u), "0 1 0 rg");
  const std::string written = WidgetTextColor::WithColor("/Cour 9 Tf 1 0 0 0 k", 0xFF123456u);
  EXPECT_EQ(WidgetTextColor::FromAppearance(written), 0xFF123456u) << written;
}

}  // namespace
}  // namespace widget_text_color_test
}  // namespace JavaScript
