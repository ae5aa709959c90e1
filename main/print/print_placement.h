#pragma once
// Where a page goes on its sheet: the turn, the scale and the offset the page drawing is given.
// Sizes in tenths of a millimetre, the offset in the page's user-space units.

#include "common/math/point.h"

namespace Printing {

struct PrintPlacement {
  float angle = 0;  // degrees
  float scale = 1;
  Math::Point offset;
  // The sheet as the page sees it: turned with the page when it is turned.
  Math::Point sheet;

  // `page` is the page's size turned by its /Rotate (`rotation`, degrees), `unit` the tenths of a
  // millimetre of one of its user-space units, `sheet` the paper as it lies in the printer.
  static PrintPlacement Compute(const Math::Point& page, float unit, int rotation, const Math::Point& sheet,
                                bool autoRotate, bool fit);
};

}  // namespace Printing
