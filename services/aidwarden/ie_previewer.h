#pragma once
// The embedded browser control's previewer, state "IE".

#include "services/aidwarden/state_only_previewer.h"

namespace Aidwarden {

class IEPreviewer final : public StateOnlyPreviewer {
 public:
  static constexpr wchar_t kComponentId[] = L"{28B5E485-A8D2-4E7C-BD71-93F32F788543}";
  static constexpr wchar_t kStateName[] = L"IE";

  IEPreviewer(const PreviewerEnvironment& environment, std::uint32_t sessionId)
      : StateOnlyPreviewer(environment, kComponentId, kStateName, sessionId) {}
};

}  // namespace Aidwarden
