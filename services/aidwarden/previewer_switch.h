#pragma once
// The common part of the previewers: the on/off state kept under "Previewers Settings" of the
// user's settings and the rules of turning on and off. The state changes only after the
// registration succeeded, so a failed one leaves it as it was.

#include <cstdint>
#include <string>

#include "services/aidwarden/i_previewer_switch.h"
#include "services/aidwarden/previewer_environment.h"

namespace Aidwarden {

class PreviewerSwitch : public IPreviewerSwitch {
 public:
  PreviewerSwitch(const PreviewerEnvironment& environment, std::wstring componentId, std::wstring stateName,
                  std::uint32_t sessionId);

  bool TurnOn() override;
  bool TurnOff() override;
  bool IsInstalled() override;
  bool GetState() override;
  void SetState(bool on);

 protected:
  const PreviewerEnvironment& Environment() const { return environment_; }
  const std::wstring& ComponentId() const { return componentId_; }

 private:
  const PreviewerEnvironment& environment_;
  const std::wstring componentId_;
  const std::wstring stateName_;
  const std::uint32_t sessionId_;
};

}  // namespace Aidwarden
