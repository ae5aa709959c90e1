#pragma once
// Making the program the default PDF handler (2329): the association dialog, which makes the
// program the user's handler of ".pdf" or gives that back to the previous one; checked while the
// user's handler is this program's desktop entry, enabled while there is a main frame.

#include "common/file_association.h"
#include "common/product_name.h"
#include "common/settings/settings_keys.h"
#include "main/command/actions/frame_accessors.h"
#include "main/commands/table/command_action.h"
#include "main/dialogs/program/association_dialog.h"
#include "main/webservices/previewers_switcher_proxy.h"

namespace Commands {

class DefaultAction : public CommandAction {
 public:
  static constexpr auto& kProduct = Common::kProductNameW;

  // The program's association record: the product name as application and ProgID, the settings
  // root for the handlers it replaced.
  static Common::FileAssociation Association() {
    return Common::FileAssociation(kProduct, kProduct, Common::Settings::Keys::SettingsPath);
  }

  void Execute(const Command::ActionParams& params) override {
    Dialogs::AssociationDialog dialog([](const Common::Aidwarden::PreviewerSwitcherContext& request) {
      AidwardenProxyLib::PreviewersSwitcherProxy::Instance().Switch(request);
    });
    dialog.DoModal();
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    SetEnabled(Command::HasMainFrame());
    SetChecked(Association().IsCurrentHandler());
  }
};

}  // namespace Commands
