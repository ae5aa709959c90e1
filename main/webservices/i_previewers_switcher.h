#pragma once
// Switches the document previewers of the user's session on and off.

#include "common/aidwarden/previewer_switcher_context.h"

namespace AidwardenProxyLib {

class IPreviewersSwitcher {
 public:
  virtual ~IPreviewersSwitcher() = default;
  // True when the helper service accepted the request.
  virtual bool Switch(const Common::Aidwarden::PreviewerSwitcherContext& request) = 0;
};

}  // namespace AidwardenProxyLib
