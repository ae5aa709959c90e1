#pragma once
// One previewer that the helper service turns on and off.

namespace Aidwarden {

class IPreviewerSwitch {
 public:
  virtual ~IPreviewerSwitch() = default;
  // True when the previewer's registration was changed.
  virtual bool TurnOn() = 0;
  virtual bool TurnOff() = 0;
  virtual bool IsInstalled() = 0;
  virtual bool Register() = 0;
  virtual bool Unregister() = 0;
  // The recorded state; a missing one counts as on and is recorded so.
  virtual bool GetState() = 0;
};

}  // namespace Aidwarden
