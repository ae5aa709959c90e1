#pragma once
// The request to the helper service to switch the document previewers of the user's session.

#include <cstdint>

namespace Common::Aidwarden {

struct PreviewerSwitcherContext {
  // All switches off, for the session of the current process.
  PreviewerSwitcherContext();

  bool mozillaPreviewer = false;
  bool internetExplorerPreviewer = false;
  bool outlookPreviewer = false;
  std::uint32_t sessionId = 0;
};

}  // namespace Common::Aidwarden
