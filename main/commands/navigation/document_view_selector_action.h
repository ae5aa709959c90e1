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

  void Execute(const ActionParams& params) override {
    if (const auto* layout = AsParams<int>(params)) ViewLayoutSetting::Save(layout->value);
  }
  void Update(const ActionParams&) override {
    Enable();
    if (FramePort* frame = GetMainFrame()) frame->RefillLayoutItems();
    NotifyControls(Params<PageManager::Layout>(static_cast<PageManager::Layout>(ViewLayoutSetting::Load())));
  }
};

}  // namespace Commands
