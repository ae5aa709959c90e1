/*
 * One template covers both directions. Execute moves the view one step, then passes the new zoom
 * to the dependents and sets its own enabled state; Update sets that state by the same limit
 * check.
 */
#pragma once
// Zoom in (2324) and zoom out (2325): one zoom step, enabled while the view can go further.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

template <bool In>
class ZoomStepAction : public CommandAction {
 public:
  ZoomStepAction() {
    if constexpr (In) {
      SubscribeTo({CommandId::kZoom, CommandId::kZoomOut, CommandId::kActualSize, CommandId::kFitPage,
                   CommandId::kFitWidth, CommandId::kFittingMenu, CommandId::kGoToPage});
    } else {
      SubscribeTo({CommandId::kZoom, CommandId::kZoomIn, CommandId::kActualSize, CommandId::kFitPage,
                   CommandId::kFitWidth, CommandId::kFittingMenu, CommandId::kGoToPage});
    }
  }

  void Execute(const Command::ActionParams&) override {
    Command::ViewZoomPort* view = Command::GetActiveView<Command::ViewZoomPort>();
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    if (!view || !pages) return;
    pages->InvalidateAnnotations();
    if constexpr (In) {
      view->ZoomIn();
    } else {
      view->ZoomOut();
    }
    pages->UpdateCaret();
    pages->UpdateTransformer();
    // The zoom is read again after the step, so the dependents get the value the view arrived at.
    RefreshDependents(Command::Params<float>(view->GetZoom()));
    // The step may have reached the limit, in which case the command switches itself off here.
    SetEnabled(CanStep(*view));
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewZoomPort* view = Command::GetActiveView<Command::ViewZoomPort>();
    SetEnabled(view && CanStep(*view));
  }
  // Deliberately empty: the controls of a step command are sent no value.
  void NotifyControls(const Command::ActionParams&) override {}

 private:
  // The comparison is strict: with a maximum of 6400, zooming in is possible at 6399 and no longer
  // at 6400.
  static bool CanStep(const Command::ViewZoomPort& view) {
    if constexpr (In) {
      return view.GetMaxZoom() > view.GetZoom();
    } else {
      return view.GetMinZoom() < view.GetZoom();
    }
  }
};

using ZoomInAction = ZoomStepAction<true>;
using ZoomOutAction = ZoomStepAction<false>;

}  // namespace Commands
