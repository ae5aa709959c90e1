#pragma once
// The default layout of new views (2682), kept in the settings; works without a view.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/frame_port.h"
#include "main/command/settings/view_layout_setting.h"
#include "main/command/settings/view_modes.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class DocumentViewSelectorAction : public CommandAction {
 public:
  DocumentViewSelectorAction() { SubscribeTo({CommandId::kPageViewSelector}); }

  void Execute(const Command::ActionParams& params) override {
    if (const auto* layout = Command::AsParams<int>(params)) Command::ViewLayoutSetting::Save(layout->value);
  }
  void Update(const Command::ActionParams&) override {
    Enable();
    if (Command::FramePort* frame = Command::GetMainFrame()) frame->RefillLayoutItems();
    NotifyControls(
        Command::Params<PageManager::Layout>(static_cast<PageManager::Layout>(Command::ViewLayoutSetting::Load())));
  }
};

}  // namespace Commands
