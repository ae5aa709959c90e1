#pragma once
// Where a page goes on its sheet: the turn, the scale and the offset the page drawing is given.
// Sizes in tenths of a millimetre, the offset in the page's user-space units. The print job and
// its preview place pages through it, so the preview shows what prints.

#include "common/math/point.h"

namespace Core {
class Page;
}

namespace View {

struct PrintPlacement {
  // How the job puts pages on paper.
  struct Choice {
    // The paper as chosen, portrait, in tenths of a millimetre.
    float paperWidth = 2100;
    float paperLength = 2970;
    bool landscape = false;
    // The sheet takes the page's own size.
    bool paperFromPage = false;
    bool autoRotate = true;
    bool fit = true;
  };

  float angle = 0;  // degrees
  float scale = 1;
  Math::Point offset;
  // The sheet as the page sees it: turned with the page when it is turned.
  Math::Point sheet;
  // The sheet as it lies in the printer.
  Math::Point paper;
  // The page's size turned by its /Rotate.
  Math::Point page;

  // `page` is the page's size turned by its /Rotate (`rotation`, degrees), `unit` the tenths of a
  // millimetre of one of its user-space units, `sheet` the paper as it lies in the printer.
  static PrintPlacement Compute(const Math::Point& page, float unit, int rotation, const Math::Point& sheet,
                                bool autoRotate, bool fit);
  // The placement of `page` on the sheet that `choice` gives it.
  static PrintPlacement OfPage(const Core::Page& page, const Choice& choice);
};

}  // namespace View
