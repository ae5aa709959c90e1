#pragma once
// The ribbon's paint theme as far as the program changes it: the measure of an action-bound edit
// field with the label in front of it (icon and caption) and its own label behind it (the page
// count). A pure function of the theme's metrics, so that any drawing layer can use it.

namespace Ribbon {

struct EditMeasureInput {
  // The theme's fixed edit height; 0 when it has none.
  int fixedEditHeight = 0;
  // The height of a space in the theme's font and in its label font.
  int spaceHeight = 0;
  int labelSpaceHeight = 0;
  bool captionShown = false;
  // The caption without its ampersands, measured in the label font.
  int captionWidth = 0;
  // The edit's own label measured in the label font; 0 when it has none to show.
  int ownLabelWidth = 0;
  bool onPopupBar = false;
  int gutterWidth = 0;
  int popupLabelIndent = 0;
  // The control shows an icon (icon style and an image exists), of this size.
  bool showsIcon = false;
  int iconWidth = 0;
  int iconHeight = 0;
  // The width the control was given.
  int setWidth = 0;
};

struct EditMeasure {
  int width = 0;
  int height = 0;
  // The width of the label in front of the field.
  int labelInFront = 0;
};

class RibbonTheme {
 public:
  RibbonTheme() = delete;
  static EditMeasure MeasureEdit(const EditMeasureInput& input);
};

}  // namespace Ribbon
