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
  void Execute(const ActionParams& params) override {
    const auto* fitting = AsParams<int>(params);
    if (fitting && ViewLayoutSetting::Load() != PageManager::kFlipper) PageFittingSetting::Save(fitting->value);
  }
  void Update(const ActionParams&) override {
    SetEnabled(ViewLayoutSetting::Load() != PageManager::kFlipper);
    if (FramePort* frame = GetMainFrame()) frame->RefillZoomItems();
    NotifyControls(Params<PageManager::Fitting>(static_cast<PageManager::Fitting>(PageFittingSetting::Load())));
  }
};

}  // namespace Commands
