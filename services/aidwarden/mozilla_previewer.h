#pragma once
// The web browser's plug-in previewer, state "Mozilla".

#include "services/aidwarden/state_only_previewer.h"

namespace Aidwarden {

class MozillaPreviewer final : public StateOnlyPreviewer {
 public:
  static constexpr wchar_t kComponentId[] = L"{E1221980-3C7E-4934-886A-F93C27C387BD}";
  static constexpr wchar_t kStateName[] = L"Mozilla";

  MozillaPreviewer(const PreviewerEnvironment& environment, std::uint32_t sessionId)
      : StateOnlyPreviewer(environment, kComponentId, kStateName, sessionId) {}
};

}  // namespace Aidwarden
