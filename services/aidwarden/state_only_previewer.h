#pragma once
// A previewer whose host has no form on this system (no browser here loads an ActiveX control or
// an NPAPI plug-in): its switch records the requested state and reports it not installed, so
// turning it on or off changes nothing else.

#include "services/aidwarden/previewer_switch.h"

namespace Aidwarden {

class StateOnlyPreviewer : public PreviewerSwitch {
 public:
  using PreviewerSwitch::PreviewerSwitch;

  bool TurnOn() override {
    SetState(true);
    return false;
  }
  bool TurnOff() override {
    SetState(false);
    return false;
  }
  bool IsInstalled() override { return false; }
  bool Register() override { return false; }
  bool Unregister() override { return false; }
};

}  // namespace Aidwarden
