#pragma once
// What the program's theme is told of an edit control of the ribbon or the toolbar, and what it
// answers: the control's size and where its parts go. The theme measures; the widgets place.

#include <functional>

namespace Platform::Ui {

// An edit control's texts and image, measured in its bar's font.
struct EditMetrics {
  int spaceHeight = 0;  // one line of the font
  bool captionShown = false;
  int captionWidth = 0;
  int ownLabelWidth = 0;  // the label behind the field; 0 when none shows
  bool showsIcon = false;
  int iconWidth = 0;
  int iconHeight = 0;
  int setWidth = 0;
};

// The control's size and the width of the label in front of its field. The field starts 3 pixels
// after that label, 1 below the top and 2 less high than the control, and leaves 12 pixels beside
// the label behind it, which takes the control's right end.
struct EditLayout {
  int width = 0;
  int height = 0;
  int labelInFront = 0;
};

using EditMeasureFunction = std::function<EditLayout(const EditMetrics&)>;

}  // namespace Platform::Ui
