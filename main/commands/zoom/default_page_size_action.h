#pragma once
// The paper of new documents (11549), kept by the application and written to the settings at exit.
// Only a paper of the built-in table is taken.

#include "core/text/paper_sizes.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/command_ids.h"
#include "main/command/document_view_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class DefaultPageSizeAction : public CommandAction {
 public:
  DefaultPageSizeAction() { SubscribeTo({CommandId::kDefaultPageSize}); }

  void Execute(const ActionParams& params) override {
    const auto* paper = AsParams<int>(params);
    ApplicationPort* application = GetApplication();
    if (!paper || !application || Core::FindPaperSizeById(paper->value).id < 0) return;
    PageSetupPreferences pair = application->GetDefaultPageSize();
    pair.paper = paper->value;
    application->SetDefaultPageSize(pair);
  }
  void Update(const ActionParams&) override {
    Enable();
    // The selector matches paper ids as plain numbers.
    const ApplicationPort* application = GetApplication();
    NotifyControls(
        Params<int>(application ? application->GetDefaultPageSize().paper : PageSetupPreferences::kDefaultPaper));
    if (DocumentViewPort* view = GetActiveDocumentView()) view->Invalidate();
  }
};

}  // namespace Commands
