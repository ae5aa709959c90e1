#pragma once
// Actual size (2328), fit page (2326) and fit width (2327): checked while the view has that
// fitting; disabled in the flipper layout, which always fits the page.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/settings/view_modes.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

template <int Fitting>
class FittingAction : public CommandAction {
 public:
  FittingAction() {
    for (const int id : {CommandId::kZoom, CommandId::kZoomIn, CommandId::kZoomOut, CommandId::kActualSize,
                         CommandId::kFitPage, CommandId::kFitWidth, CommandId::kFittingMenu}) {
      if (id != Self()) SubscribeTo({id});
    }
  }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewZoomPort* view = Command::GetActiveView<Command::ViewZoomPort>();
    if (!view) return;
    view->SetFitting(Fitting);
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewZoomPort* view = ActiveViewOrDisable<Command::ViewZoomPort>();
    if (!view) return;
    SetEnabled(view->GetLayout() != PageManager::kFlipper);
    SetChecked(view->GetFitting() == Fitting);
  }

 private:
  static constexpr int Self() {
    return Fitting == PageManager::kActualSize ? CommandId::kActualSize
           : Fitting == PageManager::kFitPage  ? CommandId::kFitPage
                                               : CommandId::kFitWidth;
  }
};

using ActualSizeAction = FittingAction<PageManager::kActualSize>;
using FitPageAction = FittingAction<PageManager::kFitPage>;
using FitWidthAction = FittingAction<PageManager::kFitWidth>;

}  // namespace Commands
