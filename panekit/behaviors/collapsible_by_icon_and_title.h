#pragma once
// "collapsible-by-icon-and-title": a press on the element's ".icon" or ".title" itself (not on
// something inside them) toggles its "state" attribute between "open" and "close"; every press
// inside the element is taken.

#include "panekit/behaviors/custom_behavior.h"

namespace Panekit {

class collapsible_by_icon_and_title : public custom_behavior {
 public:
  collapsible_by_icon_and_title();

  bool on_mouse(const Element& he, const Element& target, unsigned event_type, int x, int y, unsigned buttons,
                unsigned keyboard_states) override;
};

}  // namespace Panekit
