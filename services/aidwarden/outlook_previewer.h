#pragma once
// The file manager's preview, state "Outlook": installed when the thumbnailer's component is,
// registered as the thumbnailer's entry for the program the installer put there.

#include "services/aidwarden/previewer_switch.h"

namespace Aidwarden {

class OutlookPreviewer final : public PreviewerSwitch {
 public:
  static constexpr wchar_t kComponentId[] = L"{62175BAA-D4B3-4374-9ECB-65EEB219816F}";
  static constexpr wchar_t kStateName[] = L"Outlook";

  OutlookPreviewer(const PreviewerEnvironment& environment, std::uint32_t sessionId)
      : PreviewerSwitch(environment, kComponentId, kStateName, sessionId) {}

  bool Register() override;
  bool Unregister() override;
};

}  // namespace Aidwarden
