#pragma once
// Modify Custom Tab (9607): the Custom tab's editor over the main window; its OK rebuilds the tab.

#include "main/commands/table/command_action.h"
#include "main/ribbon/custom/custom_tab_dlg.h"

namespace Commands {

class ModifyCustomTabAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    Ribbon::CustomTabDlg dialog;
    dialog.DoModal();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(true); }
};

}  // namespace Commands
