#pragma once
// The bug report (2595): describe a problem and send it with a screenshot and documents.

#include "main/commands/table/command_action.h"
#include "main/webservices/bug_report_dialog.h"

namespace Commands {

class BugReportAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    WebServices::BugReportDialog dialog(Dialogs::SkinDialog::MainWindow());
    dialog.DoModal();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(true); }
};

}  // namespace Commands
