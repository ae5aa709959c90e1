/*
 * Translates the platform's edit metrics into the theme's input, has RibbonTheme::MeasureEdit do
 * the measuring, and returns its width, height and label position.
 */
#include "main/ribbon/bar/host_edit_measure.h"

#include "main/ribbon/bar/ribbon_theme.h"

namespace Ribbon {

Platform::Ui::EditLayout MeasureHostEdit(const Platform::Ui::EditMetrics& metrics) {
  EditMeasureInput input;
  // The platform gives one space height, which fills both fields of the theme's input.
  input.spaceHeight = input.labelSpaceHeight = metrics.spaceHeight;
  input.captionShown = metrics.captionShown;
  input.captionWidth = metrics.captionWidth;
  input.ownLabelWidth = metrics.ownLabelWidth;
  input.showsIcon = metrics.showsIcon;
  input.iconWidth = metrics.iconWidth;
  input.iconHeight = metrics.iconHeight;
  input.setWidth = metrics.setWidth;
  const EditMeasure measure = RibbonTheme::MeasureEdit(input);
  return Platform::Ui::EditLayout{measure.width, measure.height, measure.labelInFront};
}

}  // namespace Ribbon
