#pragma once
// Making the program the default PDF handler (2329): checked while the user's handler of ".pdf"
// is this program's desktop entry. The command opens the association dialog, which does not
// exist yet: until it does, the command stays disabled and only shows the check.

#include "common/file_association.h"
#include "common/product_name.h"
#include "common/settings/settings_keys.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class DefaultAction : public CommandAction {
 public:
  static constexpr auto& kProduct = Common::kProductNameW;

  // The program's association record: the product name as application and ProgID, the settings
  // root for the handlers it replaced.
  static Common::FileAssociation Association() {
    return Common::FileAssociation(kProduct, kProduct, Common::Settings::Keys::SettingsPath);
  }

  void Execute(const Command::ActionParams& params) override { Refresh(params); }
  void Update(const Command::ActionParams&) override {
    Disable();
    SetChecked(Association().IsCurrentHandler());
  }
};

}  // namespace Commands
