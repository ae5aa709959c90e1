#include "main/command/controls/xtp_action_color_selector.h"

#include "main/command/actions/action.h"
#include "main/command/actions/action_params.h"

namespace Command {

void XTPActionColorSelector::Execute() {
  if (const std::shared_ptr<Action>& action = GetAction()) action->Run(Params<unsigned long>(color_ | 0xFF000000u));
}

void XTPActionColorSelector::Refresh(const ActionParams& params) {
  const auto* colour = AsParams<unsigned long>(params);
  if (!colour) return;
  color_ = colour->value;
  Changed();
}

void XTPActionColorSelector::Copy(const XTPActionButton& source) {
  CopyState(source);
  if (const auto* grid = dynamic_cast<const XTPActionColorSelector*>(&source)) color_ = grid->color_;
  Attach();
}

std::unique_ptr<XTPActionButton> XTPActionColorSelector::Clone() const {
  auto copy = std::make_unique<XTPActionColorSelector>();
  copy->Copy(*this);
  return copy;
}

}  // namespace Command
