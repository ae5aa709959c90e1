#include "common/aidwarden/previewer_switcher_context.h"

#include "common/process/session.h"

namespace Common::Aidwarden {

PreviewerSwitcherContext::PreviewerSwitcherContext() : sessionId(GetCurrentSessionId()) {}

}  // namespace Common::Aidwarden
