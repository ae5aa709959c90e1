/*
 * Works out an edit's height first, from the fixed height or the fonts, and then its widths, which
 * are put together differently on a popup bar.
 */
#include "main/ribbon/bar/ribbon_theme.h"

namespace Ribbon {

EditMeasure RibbonTheme::MeasureEdit(const EditMeasureInput& input) {
  EditMeasure measure;
  const bool fixed = input.fixedEditHeight >= 1;
  measure.height = fixed ? input.fixedEditHeight : input.spaceHeight + 7;
  if (input.captionShown && !fixed && input.labelSpaceHeight + 7 >= measure.height)
    measure.height = input.labelSpaceHeight + 7;
  const int caption = input.captionWidth + 5;
  int width = input.setWidth;
  if (input.onPopupBar) {
    measure.labelInFront = input.gutterWidth + input.popupLabelIndent + caption;
    width = input.gutterWidth + input.setWidth;
  } else {
    if (input.showsIcon) {
      measure.labelInFront += input.iconWidth + 4;
      // A tall icon raises even a fixed height: a fixed 20 with an icon of 32 gives 32.
      if (input.iconHeight > measure.height) measure.height = input.iconHeight;
    }
    if (input.captionShown) measure.labelInFront += caption;
  }
  measure.width = width + input.ownLabelWidth + 6;
  return measure;
}

}  // namespace Ribbon
