// The measure of an action-bound edit field with the labels in front of and behind it.

#include "main/ribbon/bar/ribbon_theme.h"

#include <gtest/gtest.h>

namespace ribbon_theme_test {
namespace {

struct Case {
  const char* what;
  Ribbon::EditMeasureInput input;
  Ribbon::EditMeasure expected;
};

// The shared start of all cases. The caption's width is given here but counts for nothing until
// captionShown is set, as the bare field's 0 in front shows.
Ribbon::EditMeasureInput Input(int setWidth) {
  Ribbon::EditMeasureInput input;
  input.spaceHeight = 13;
  input.labelSpaceHeight = 15;
  input.captionWidth = 30;
  input.setWidth = setWidth;
  return input;
}

TEST(RibbonThemeTest, TheEditMeasuresItsFieldAndBothLabels) {
  // The expected numbers are width, height and the part in front. A bare field of 40 gives 40 + 6
  // = 46 and 13 + 7 = 20; a shown caption gives 15 + 7 = 22 and 30 + 5 = 35.
  Case cases[] = {
      {"a bare field: its width plus 6, a space's height plus 7", Input(40), {46, 20, 0}},
      {"its own label widens it", Input(40), {66, 20, 0}},
      {"a shown caption takes the label font's height and its width plus 5", Input(40), {46, 22, 35}},
      {"an icon in front, taller than the field", Input(40), {46, 32, 20}},
      {"a fixed height wins over the fonts", Input(40), {46, 18, 35}},
      {"on a popup bar the gutter and indent come in front", Input(40), {70, 22, 59}},
  };
  // The changes go by row index, so a row inserted above needs these indexes moved too.
  cases[1].input.ownLabelWidth = 20;
  cases[2].input.captionShown = true;
  cases[3].input.showsIcon = true;
  cases[3].input.iconWidth = 16;
  cases[3].input.iconHeight = 32;
  cases[4].input.fixedEditHeight = 18;
  cases[4].input.captionShown = true;
  cases[5].input.onPopupBar = true;
  cases[5].input.captionShown = true;
  cases[5].input.gutterWidth = 24;
  // With no indent, the part in front is 24 + 35 = 59, and the gutter also widens the field: 46 +
  // 24 = 70.
  cases[5].input.popupLabelIndent = 0;
  for (const Case& c : cases) {
    const Ribbon::EditMeasure measure = Ribbon::RibbonTheme::MeasureEdit(c.input);
    EXPECT_EQ(measure.width, c.expected.width) << c.what;
    EXPECT_EQ(measure.height, c.expected.height) << c.what;
    EXPECT_EQ(measure.labelInFront, c.expected.labelInFront) << c.what;
  }
}

}  // namespace
}  // namespace ribbon_theme_test
