#include "main/ribbon/galleries/xtp_color_button.h"

#include <optional>

#include "main/command/actions/action.h"
#include "main/command/actions/action_params.h"
#include "platform/ui/modal.h"

namespace Ribbon {

void XTPColorButton::Execute() {
  const std::shared_ptr<Command::Action>& action = GetAction();
  if (!action) return;
  // An action that keeps no colour leaves 0: the dialog starts at black.
  Command::Params<unsigned long> current(0);
  action->GetValue(current);
  const std::optional<unsigned> chosen = Platform::Ui::Modal::ColorDialog(static_cast<unsigned>(current.value));
  if (!chosen) return;
  action->Run(Command::Params<unsigned long>(0xFF000000ul | *chosen));
}

}  // namespace Ribbon
