#pragma once
// The program's client of the helper service, which switches the previewers: one call of its
// `Switch` on the session bus per request, with the request's archive text. A service that is
// missing or refuses answers false; nothing is shown here.

#include "common/singleton.h"
#include "main/webservices/i_previewers_switcher.h"

namespace AidwardenProxyLib {

class PreviewersSwitcherProxy final : public IPreviewersSwitcher, public Common::Singleton<PreviewersSwitcherProxy> {
  friend class Common::Singleton<PreviewersSwitcherProxy>;

 public:
  // A request that cannot be written raises the archive's error.
  bool Switch(const Common::Aidwarden::PreviewerSwitcherContext& request) override;

 private:
  PreviewersSwitcherProxy() = default;
  ~PreviewersSwitcherProxy() override = default;
};

}  // namespace AidwardenProxyLib
