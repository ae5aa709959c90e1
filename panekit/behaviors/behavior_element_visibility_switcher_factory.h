#pragma once
// "element-visibility-switcher": makes a switcher for each element that names it.

#include "panekit/behaviors/custom_behavior.h"

namespace Panekit {

class behavior_element_visibility_switcher_factory : public custom_behavior {
 public:
  behavior_element_visibility_switcher_factory();

  std::shared_ptr<event_handler> attach(const Element& he) override;
};

}  // namespace Panekit
