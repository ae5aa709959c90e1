#pragma once
// Swaps the visibility of two descendants of its element, named by the custom style properties
// "-to-switch-first" and "-to-switch-second" (selectors, read once at attach), on the script
// call "switch". Hiding the first element happens at once; showing it again when the posted
// apply event arrives. Page code may send the apply event itself to force a side.

#include <string>

#include "panekit/behaviors/event_handler.h"

namespace Panekit {

class behavior_element_visibility_switcher : public event_handler {
 public:
  static constexpr unsigned kSwitchRequested = 4356, kSwitchStarting = 4357, kSwitchDone = 4358;
  static constexpr unsigned kSwitchApply = 4632;

  behavior_element_visibility_switcher();

  void attached(const Element& he) override;
  bool handle_event(const Element& he, BehaviorEventParams& params) override;
  bool on_script_call(const Element& he, const std::string& name, const std::vector<HtmlValue>& arguments,
                      HtmlValue& result) override;

 private:
  std::string firstSelector_, secondSelector_;
  Element first_, second_;
};

}  // namespace Panekit
