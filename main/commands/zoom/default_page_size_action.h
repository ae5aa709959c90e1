#pragma once
// The paper of new documents (11549), kept by the application and written to the settings at exit.
// Only a paper of the built-in table is taken.

#include "core/text/paper_sizes.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/command_ids.h"
#include "main/command/view_navigation_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class DefaultPageSizeAction : public CommandAction {
 public:
  DefaultPageSizeAction() { SubscribeTo({CommandId::kDefaultPageSize}); }

  void Execute(const Command::ActionParams& params) override {
    const auto* paper = Command::AsParams<int>(params);
    Command::ApplicationPort* application = Command::GetApplication();
    if (!paper || !application || Core::FindPaperSizeById(paper->value).id < 0) return;
    Command::PageSetupPreferences pair = application->GetDefaultPageSize();
    pair.paper = paper->value;
    application->SetDefaultPageSize(pair);
  }
  void Update(const Command::ActionParams&) override {
    Enable();
    // The selector matches paper ids as plain numbers.
    const Command::ApplicationPort* application = Command::GetApplication();
    NotifyControls(Command::Params<int>(application ? application->GetDefaultPageSize().paper
                                                    : Command::PageSetupPreferences::kDefaultPaper));
    if (auto* view = Command::GetActiveView<Command::ViewNavigationPort>()) view->Invalidate();
  }
};

}  // namespace Commands
