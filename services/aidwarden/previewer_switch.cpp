#include "services/aidwarden/previewer_switch.h"

#include "common/settings/settings_read.h"
#include "common/win_ex.h"
#include "services/aidwarden/component_lookup.h"

namespace Aidwarden {

PreviewerSwitch::PreviewerSwitch(const PreviewerEnvironment& environment, std::wstring componentId,
                                 std::wstring stateName, std::uint32_t sessionId)
    : environment_(environment),
      componentId_(std::move(componentId)),
      stateName_(std::move(stateName)),
      sessionId_(sessionId) {}

bool PreviewerSwitch::TurnOn() {
  if (GetState() || !IsInstalled()) return false;
  if (!Register()) return false;
  SetState(true);
  return true;
}

bool PreviewerSwitch::TurnOff() {
  if (!GetState() || !IsInstalled()) return false;
  if (!Unregister()) return false;
  SetState(false);
  return true;
}

bool PreviewerSwitch::IsInstalled() { return IsComponentInstalled(componentId_, environment_.components); }

bool PreviewerSwitch::GetState() {
  if (const std::optional<bool> on =
          Common::Settings::ReadBool(environment_.settings->GetPreviewersSettings(), stateName_))
    return *on;
  // Missing or of another type: on, and recorded so.
  SetState(true);
  return true;
}

void PreviewerSwitch::SetState(bool on) {
  try {
    environment_.settings->GetPreviewersSettings()->SetBool(stateName_, on);
  } catch (const Common::WinEx&) {
    // The state stays as it was; the switch itself has been made.
  }
}

}  // namespace Aidwarden
