/*
 * Turns a parameter into a zoom within the limits, gives it to the view and shows the result in
 * its controls. Update reads the zoom back from the view, so the controls follow what the view
 * holds, not what was requested.
 */
#include "main/commands/zoom/zoom_action.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "main/command/actions/cstring.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/settings/view_modes.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_zoom_port.h"

namespace Commands {

std::optional<float> RequestedZoom(const Command::ActionParams& params) {
  float zoom = 0;
  if (const auto* real = Command::AsParams<float>(params)) {
    zoom = real->value;
  } else if (const auto* whole = Command::AsParams<int>(params)) {
    zoom = static_cast<float>(whole->value);
  }
  // 0 also stands for a parameter that is neither float nor int. NaN has to go before the clamp,
  // which cannot bring it into range. A negative zoom does pass and becomes the minimum.
  if (zoom == 0 || std::isnan(zoom)) return std::nullopt;
  return std::clamp(zoom, PageManager::kMinZoom, PageManager::kMaxZoom);
}

int WholeZoomPercent(float zoom) {
  if (std::isnan(zoom)) return 0;
  // Bounded before rounding, so that huge or infinite values still fit an int: infinity gives
  // 1000000, while 87.5 gives 88.
  return static_cast<int>(std::lround(std::clamp(zoom, -1.0e6f, 1.0e6f)));
}

ZoomAction::ZoomAction() {
  SubscribeTo({CommandId::kZoomIn, CommandId::kZoomOut, CommandId::kActualSize, CommandId::kFitPage,
               CommandId::kFitWidth, CommandId::kFittingMenu, CommandId::kGoToPage});
}

void ZoomAction::Execute(const Command::ActionParams& params) {
  Command::ViewZoomPort* view = Command::GetActiveView<Command::ViewZoomPort>();
  Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
  if (!view || !pages) return;
  const std::optional<float> zoom = RequestedZoom(params);
  // Leaves before the first call on the view, so an unusable parameter changes nothing.
  if (!zoom) return;
  pages->InvalidateAnnotations();
  view->SetZoomFactor(*zoom);
  pages->UpdateCaret();
  pages->UpdateTransformer();
  Refresh(Command::EmptyParams);
}

void ZoomAction::Update(const Command::ActionParams&) {
  Command::ViewZoomPort* view = ActiveViewOrDisable<Command::ViewZoomPort>();
  if (!view) return;
  const float zoom = view->GetZoom();
  const int whole = WholeZoomPercent(zoom);
  NotifyControls(Command::Params<float>(zoom));
  NotifyControls(Command::Params<int>(whole));
  NotifyControls(Command::Params<Command::CString>(Command::CString(std::to_wstring(whole) + L"%")));
  Enable();
}

}  // namespace Commands
