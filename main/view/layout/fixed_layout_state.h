#pragma once
// A layout the view's layout commands do not switch away from (the thumbnail grid, the print
// preview): each switch keeps the state as it is. GUI thread only.

#include <memory>

#include "main/view/layout/layout_state.h"

namespace View {

class FixedLayoutState : public LayoutState {
 public:
  using LayoutState::LayoutState;

  std::shared_ptr<LayoutState> SwitchToSingle(int, float, float) override { return shared_from_this(); }
  std::shared_ptr<LayoutState> SwitchToContinuous(int, float, float) override { return shared_from_this(); }
  std::shared_ptr<LayoutState> SwitchToFacing(int, float, float) override { return shared_from_this(); }
  std::shared_ptr<LayoutState> SwitchToFacingContinuous(int, float, float) override { return shared_from_this(); }
  std::shared_ptr<LayoutState> SwitchToFlipper(int, float, float) override { return shared_from_this(); }
};

}  // namespace View
