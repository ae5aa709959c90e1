#pragma once
// "splitter": an element between two siblings that the user drags to share the container between
// them: widths when the container's "flow" is "horizontal", heights otherwise. The drag moves the
// boundary by the pointer's offset; both panes get pixel sizes that fill the container, each at
// least its own minimum (its "min-width" or "min-height", else 0).

#include "panekit/behaviors/custom_behavior.h"

namespace Panekit {

class splitter : public custom_behavior {
 public:
  splitter();

  bool on_mouse(const Element& he, const Element& target, unsigned event_type, int x, int y, unsigned buttons,
                unsigned keyboard_states) override;

 private:
  // The pointer coordinate at the press, relative to the splitter (one drag at a time).
  int dragStart_ = 0;
};

}  // namespace Panekit
