#pragma once
// The default fitting of new views (2683), kept in the settings; not while the default layout
// is the flipper, which always fits the page.

#include "main/command/actions/frame_accessors.h"
#include "main/command/frame_port.h"
#include "main/command/settings/page_fitting_setting.h"
#include "main/command/settings/view_layout_setting.h"
#include "main/command/settings/view_modes.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class PageViewSelectorAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override {
    const auto* fitting = Command::AsParams<int>(params);
    if (fitting && Command::ViewLayoutSetting::Load() != PageManager::kFlipper)
      Command::PageFittingSetting::Save(fitting->value);
  }
  void Update(const Command::ActionParams&) override {
    SetEnabled(Command::ViewLayoutSetting::Load() != PageManager::kFlipper);
    if (Command::FramePort* frame = Command::GetMainFrame()) frame->RefillZoomItems();
    NotifyControls(
        Command::Params<PageManager::Fitting>(static_cast<PageManager::Fitting>(Command::PageFittingSetting::Load())));
  }
};

}  // namespace Commands
