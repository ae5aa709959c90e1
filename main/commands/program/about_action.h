#pragma once
// About (2390): the program's name, version and web page, over the main window.

#include "main/commands/table/command_action.h"
#include "main/dialogs/program/about_dialog.h"

namespace Commands {

class AboutAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    Dialogs::AboutDialog dialog(Dialogs::SkinDialog::MainWindow());
    dialog.DoModal();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(true); }
};

}  // namespace Commands
